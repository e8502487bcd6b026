#include "platform/sjis/Sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace sjis {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) { }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

    // Converts as much as it can; returns false with errno set when it stops early.
    bool convert(const char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        char* src = const_cast<char*>(in);
        // iconv moves the pointers and counts past what it converted, so after a failure they
        // stand at the offending sequence and the caller can resume there.
        const size_t rc = iconv(m_cd, &src, &inLeft, &out, &outLeft);
        in = src;
        return rc != static_cast<size_t>(-1);
    }

private:
    iconv_t m_cd;
};

// A converter for the whole process, taken by one thread at a time. Never destroyed: exit
// handlers and the destructors of other libraries' statics still convert (a spooled instance
// names its temporaries as it ends), after every thread_local and most statics are gone.
struct SharedConverter {
    SharedConverter(const char* to, const char* from) : converter(to, from) { }
    std::mutex lock;
    Converter converter;
};

// CP932 holds only characters of the Basic Multilingual Plane, so both ways go through glibc's
// built-in UCS-2 step and only the CP932 module is loaded. A surrogate, which UCS-2 lacks, stops
// the encoder as a character CP932 lacks does.
SharedConverter& decoder()
{
    static SharedConverter* const c = new SharedConverter("UCS-2LE", "CP932");
    return *c;
}

SharedConverter& encoder()
{
    static SharedConverter* const c = new SharedConverter("CP932", "UCS-2LE");
    return *c;
}

// ASCII and the half-width katakana are one byte for one character in CP932, the same in every
// table of it; a byte of them never starts a double-byte character.
constexpr bool isSingleByteCharacter(unsigned char c)
{
    return c < 0x80 || (c >= 0xA1 && c <= 0xDF);
}

constexpr unsigned char kFirstKanaByte = 0xA1;
constexpr char16_t kFirstKana = u'\uFF61';
constexpr char16_t kLastKana = u'\uFF9F';

constexpr char16_t singleByteCharacter(unsigned char c)
{
    return c < 0x80 ? char16_t(c) : char16_t(kFirstKana + (c - kFirstKanaByte));
}

// The byte of a character that is one byte in CP932, 0 for any other.
constexpr unsigned char singleByteOf(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<unsigned char>(unit);
    if (unit >= kFirstKana && unit <= kLastKana)
        return static_cast<unsigned char>(kFirstKanaByte + (unit - kFirstKana));
    return 0;
}

}  // namespace

QString toUnicode(QByteArrayView bytes)
{
    // The leading single-byte characters (often the whole text) are decoded without the converter.
    qsizetype single = 0;
    while (single < bytes.size() && isSingleByteCharacter(static_cast<unsigned char>(bytes[single])))
        ++single;
    QString result(bytes.size(), Qt::Uninitialized);  // CP932 never yields more UTF-16 units than bytes
    char16_t* units = reinterpret_cast<char16_t*>(result.data());
    for (qsizetype k = 0; k < single; ++k)
        units[k] = singleByteCharacter(static_cast<unsigned char>(bytes[k]));
    if (single == bytes.size())
        return result;

    SharedConverter& shared = decoder();
    const std::lock_guard guard(shared.lock);
    Converter& cd = shared.converter;
    if (!cd.valid()) {
        result.resize(single);
        for (const char c : bytes.sliced(single)) {
            const auto byte = static_cast<unsigned char>(c);
            result.append(QChar(isSingleByteCharacter(byte) ? singleByteCharacter(byte) : kReplacement));
        }
        return result;
    }
    cd.reset();
    const char* in = bytes.data() + single;
    size_t inLeft = static_cast<size_t>(bytes.size() - single);
    char* outBase = reinterpret_cast<char*>(result.data());
    char* out = outBase + single * 2;
    size_t outLeft = static_cast<size_t>(result.size() - single) * 2;
    while (inLeft > 0) {
        if (cd.convert(in, inLeft, out, outLeft))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // An invalid or truncated sequence: one replacement for its first byte, then go on.
        cd.reset();
        const char16_t r = kReplacement;
        std::memcpy(out, &r, 2);
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    result.resize((out - outBase) / 2);
    return result;
}

QByteArray fromUnicode(const QString& text)
{
    // The leading characters of one byte each are encoded without the converter, as in toUnicode.
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    QByteArray result(text.size() * 2, Qt::Uninitialized);  // at most two bytes per UTF-16 unit
    qsizetype single = 0;
    for (; single < text.size(); ++single) {
        const unsigned char byte = singleByteOf(units[single]);
        if (byte == 0 && units[single] != 0)
            break;
        result[single] = static_cast<char>(byte);
    }
    if (single == text.size()) {
        result.resize(single);
        return result;
    }

    SharedConverter& shared = encoder();
    const std::lock_guard guard(shared.lock);
    Converter& cd = shared.converter;
    if (!cd.valid()) {
        result.resize(single);
        for (const QChar c : QStringView(text).sliced(single))
            result.append(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
        return result;
    }
    cd.reset();
    const char* in = reinterpret_cast<const char*>(units + single);
    size_t inLeft = static_cast<size_t>(text.size() - single) * 2;
    char* out = result.data() + single;
    size_t outLeft = static_cast<size_t>(result.size() - single);
    while (inLeft > 0) {
        if (cd.convert(in, inLeft, out, outLeft))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // Not representable: one "?" for the character (both halves of a surrogate pair).
        cd.reset();
        const char16_t unit = *reinterpret_cast<const char16_t*>(in);
        const size_t skip = (QChar::isHighSurrogate(unit) && inLeft >= 4) ? 4 : 2;
        *out++ = '?';
        --outLeft;
        in += skip;
        inLeft -= skip;
    }
    result.resize(out - result.data());
    return result;
}

qsizetype charLength(QByteArrayView bytes, qsizetype at)
{
    if (at < 0 || at >= bytes.size())
        return 0;
    if (!isLeadByte(static_cast<unsigned char>(bytes[at])) || at + 1 == bytes.size())
        return 1;
    // 0x82 0xA0 decodes to one unit, so the length is 2; 0x81 0x20 decodes to two, so it is 1.
    const QString pair = toUnicode(bytes.sliced(at, 2));
    return pair.size() == 1 && pair.front() != QChar(kReplacement) ? 2 : 1;
}

qsizetype byteLength(const QString& text)
{
    return fromUnicode(text).size();
}

QByteArray cutBytes(QByteArrayView bytes, qsizetype maxBytes)
{
    qsizetype end = 0;
    while (end < bytes.size()) {
        // Unlike charLength, this goes by the lead byte alone and does not check that the pair
        // decodes. For 0x82 0xA0 0x41, a limit of 1 gives nothing and a limit of 2 gives the pair.
        const qsizetype width = (isLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size()) ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    return bytes.first(end).toByteArray();
}

QByteArray wholeCharacters(QByteArrayView bytes)
{
    // A byte past the end pairs with a lead byte there, so the cut leaves that lead byte out.
    return cutBytes(bytes.toByteArray() + ' ', bytes.size());
}

QString cut(const QString& text, qsizetype maxBytes)
{
    // The text makes the round trip even when it fits, so characters CP932 lacks come back as "?".
    return toUnicode(cutBytes(fromUnicode(text), maxBytes));
}

}  // namespace sjis
