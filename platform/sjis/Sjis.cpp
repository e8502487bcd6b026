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

SharedConverter& decoder()
{
    static SharedConverter* const c = new SharedConverter("UTF-16LE", "CP932");
    return *c;
}

SharedConverter& encoder()
{
    static SharedConverter* const c = new SharedConverter("CP932", "UTF-16LE");
    return *c;
}

}  // namespace

QString toUnicode(QByteArrayView bytes)
{
    SharedConverter& shared = decoder();
    const std::lock_guard guard(shared.lock);
    Converter& cd = shared.converter;
    QString result;
    if (!cd.valid()) {
        result.reserve(bytes.size());
        for (char c : bytes)
            result.append(static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(kReplacement));
        return result;
    }
    cd.reset();
    result.resize(bytes.size());  // CP932 never yields more UTF-16 units than bytes
    const char* in = bytes.data();
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* outBase = reinterpret_cast<char*>(result.data());
    char* out = outBase;
    size_t outLeft = static_cast<size_t>(result.size()) * 2;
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
    SharedConverter& shared = encoder();
    const std::lock_guard guard(shared.lock);
    Converter& cd = shared.converter;
    QByteArray result;
    if (!cd.valid()) {
        for (QChar c : text)
            result.append(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
        return result;
    }
    cd.reset();
    result.resize(text.size() * 2);  // at most two bytes per UTF-16 unit
    const char* in = reinterpret_cast<const char*>(text.constData());
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char* out = result.data();
    size_t outLeft = static_cast<size_t>(result.size());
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
    return toUnicode(cutBytes(fromUnicode(text), maxBytes));
}

}  // namespace sjis
