/*
 * Splits a parameter text into byte fields once, then reads them on request as text, number or
 * colour. Reading never fails: an absent field gives an empty text, 0 or no colour.
 */
#include "engine/graph/FieldList.h"

#include "platform/sjis/Sjis.h"

#include <algorithm>
#include <limits>

namespace mlgraph {

FieldList::FieldList(QByteArrayView text)
{
    if (text.isEmpty())
        return;
    QByteArray field;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = sjis::charLength(text, i);
        if (length == 1 && (text[i] == ',' || text[i] == '\t')) {
            m_fields.push_back(field);
            field.clear();
        } else {
            field.append(text.sliced(i, length));
        }
        i += length;
    }
    // The last field has no separator after it, so "a," gives two fields, the second empty; only
    // an empty text has none.
    m_fields.push_back(field);
}

QByteArray FieldList::text(int n, qsizetype maxBytes) const
{
    if (n < 1 || n > count())
        return {};
    return sjis::cutBytes(m_fields[std::size_t(n - 1)], maxBytes);
}

std::int32_t FieldList::number(int n) const
{
    if (n < 1 || n > count())
        return 0;
    const QByteArray& field = m_fields[std::size_t(n - 1)];
    qsizetype i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    // One above the largest int, so that -2147483648 stays reachable; pinning at every digit keeps
    // long digit runs from overflowing.
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (field[i] - '0'), kLimit);
    value = negative ? -value : value;
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::uint32_t> FieldList::color(int n) const
{
    // number() reads an empty field as 0, which would be black, so emptiness is tested first.
    if (n < 1 || n > count() || m_fields[std::size_t(n - 1)].isEmpty())
        return std::nullopt;
    const std::int32_t value = number(n);
    if (value < 0)
        return std::nullopt;
    return std::uint32_t(value);
}

}  // namespace mlgraph
