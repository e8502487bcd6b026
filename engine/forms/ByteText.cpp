#include "engine/forms/ByteText.h"

#include "platform/sjis/Sjis.h"

#include <limits>

namespace bytetext {

std::vector<QByteArrayView> split(QByteArrayView text, char separator)
{
    std::vector<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (sjis::isLeadByte(static_cast<unsigned char>(text[k]))) {
            ++k;
            continue;
        }
        if (text[k] == separator) {
            parts.push_back(text.sliced(start, k - start));
            start = k + 1;
        }
    }
    parts.push_back(text.sliced(std::min(start, text.size())));
    return parts;
}

QByteArrayView part(QByteArrayView text, char separator, std::size_t k)
{
    const std::vector<QByteArrayView> parts = split(text, separator);
    return k < parts.size() ? parts[k] : QByteArrayView();
}

QByteArrayView lastComponent(QByteArrayView path)
{
    qsizetype start = 0;
    for (qsizetype k = 0; k < path.size(); ++k) {
        if (sjis::isLeadByte(static_cast<unsigned char>(path[k]))) {
            ++k;
            continue;
        }
        if (path[k] == '\\' || path[k] == '/' || path[k] == ':')
            start = k + 1;
    }
    return path.sliced(std::min(start, path.size()));
}

QString toPath(QByteArrayView path)
{
    return sjis::toUnicode(path);
}

QString inFolder(QByteArrayView folder, QByteArrayView name)
{
    if (folder.isEmpty())
        return {};
    return toPath(folder) + u'/' + toPath(lastComponent(name));
}

long long toInteger(QByteArrayView text)
{
    qsizetype k = 0;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t'))
        ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '-' || text[k] == '+'))
        negative = text[k++] == '-';
    long long value = 0;
    constexpr long long kLimit = std::numeric_limits<int>::max();
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k)
        value = std::min(kLimit, value * 10 + (text[k] - '0'));
    return negative ? -value : value;
}

}  // namespace bytetext
