/*
 * Turns the TAB-separated definition of a form's graph item into the chart kind and the five texts
 * that a chart call takes. The definition is split once into tokens, which are read by position;
 * numeric settings pass through small lookup tables, and a field builder joins the results with
 * TABs again. Scatter charts have a fixed token layout, while in the other kinds the series count
 * decides where the categories start and the category count where the values start. Tokens that
 * are absent read as empty or 0, so a short definition still gives a result.
 */
#include "engine/graph/GraphItem.h"

#include "engine/graph/FieldList.h"
#include "platform/sjis/Sjis.h"

#include <QList>

#include <algorithm>
#include <array>

namespace mlgraph {

namespace {

constexpr int kFirstSeriesToken = 14;
constexpr int kSeriesTokens = 7;
constexpr int kScatterValuesToken = 21;
constexpr int kScatterDivisor = 1000;

// The definition's tokens; a TAB is never the trail byte of a double-byte character.
class Tokens {
public:
    // Splitting an empty definition still gives one empty token, so the count is at least 1.
    explicit Tokens(QByteArrayView definition) : m_tokens(definition.toByteArray().split('\t')) { }

    int count() const { return int(m_tokens.size()); }
    QByteArray at(int i) const { return i >= 0 && i < count() ? m_tokens[i] : QByteArray(); }
    int number(int i) const { return FieldList(at(i)).number(1); }
    // The tokens from `first` on, as one TAB-separated text.
    QByteArray from(int first) const { return first < count() ? m_tokens.mid(first).join('\t') : QByteArray(); }

private:
    QList<QByteArray> m_tokens;
};

// Builds a TAB-separated field list.
class Fields {
public:
    Fields& add(const QByteArray& text)
    {
        // The flag, not an empty m_text, marks the start: an empty first field must still be
        // followed by a TAB, so "" then "5" gives "\t5" and later fields keep their numbers.
        if (!m_first)
            m_text.append('\t');
        m_first = false;
        m_text.append(text);
        return *this;
    }
    Fields& add(std::int64_t value) { return add(QByteArray::number(qlonglong(value))); }
    const QByteArray& text() const { return m_text; }

private:
    QByteArray m_text;
    bool m_first = true;
};

void addFont(Fields& fonts, const Tokens& tokens, int faceToken)
{
    // The size is stored 5 below its real value: a token of 7 gives 12, an absent one 5.
    fonts.add(itemFace(tokens.at(faceToken))).add(tokens.number(faceToken + 1) + 5);
}

QByteArray axisText(const Tokens& tokens, int first)
{
    Fields axis;
    axis.add(tokens.number(first)).add(tokens.number(first + 1)).add(tokens.number(first + 2));
    axis.add(itemColor(tokens.number(first + 3))).add(tokens.at(first + 4));
    return axis.text();
}

// A count token, bounded by the tokens that are there to back it.
int countToken(const Tokens& tokens, int at, int perEntry)
{
    const int count = tokens.number(at);
    // The cap stops a corrupt count from driving a huge loop: with 30 tokens and 7 per entry, at
    // most 5 entries are read. It is only a rough bound, so the last entries may be empty.
    return count < 0 ? 0 : std::min(count, tokens.count() / perEntry + 1);
}

}  // namespace

std::uint32_t itemColor(int index)
{
    // Colours are 0x00BBGGRR, so index 2 is red. Indexes count from 1; others give black.
    static constexpr std::array<std::uint32_t, 10> kColors = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                                              0xFF00FF, 0xFFFF00, 0xC0C0C0, 0x808080, 0x404040};
    return index >= 1 && index <= int(kColors.size()) ? kColors[std::size_t(index - 1)] : 0;
}

int itemFill(int index)
{
    static constexpr std::array<int, 6> kFills = {8, 9, 6, 7, 10, 11};
    return index >= 1 && index <= int(kFills.size()) ? kFills[std::size_t(index - 1)] : 1;
}

int itemPen(int index)
{
    static constexpr std::array<int, 4> kPens = {2, 1, 3, 4};
    return index >= 1 && index <= int(kPens.size()) ? kPens[std::size_t(index - 1)] : 0;
}

QByteArray itemFace(const QByteArray& token)
{
    static const std::array<QString, 6> kFaces = {QStringLiteral(u"ＭＳ ゴシック"),  QStringLiteral(u"ＭＳ 明朝"),
                                                  QStringLiteral("Arial"),           QStringLiteral("Courier New"),
                                                  QStringLiteral("Times New Roman"), QStringLiteral("System")};
    bool isNumber = false;
    // Unlike the other tables, this one counts from 0. An empty token is no number and comes back
    // empty.
    const int number = token.toInt(&isNumber);
    if (isNumber && number >= 0 && number < int(kFaces.size()))
        return sjis::fromUnicode(kFaces[std::size_t(number)]);
    return token;
}

std::optional<GraphItem> graphItem(QByteArrayView definition, const std::optional<QByteArray>& fieldValue)
{
    const Tokens tokens(definition);
    if (tokens.count() < 2)
        return std::nullopt;
    GraphItem item;
    item.kind = tokens.number(1);
    ChartTexts& texts = item.texts;
    texts.axis = axisText(tokens, 8);

    Fields fonts;
    addFont(fonts, tokens, 2);
    if (item.kind == kScatter) {
        addFont(fonts, tokens, 4);
        texts.fonts = fonts.text();
        // A scatter chart has no series list; a second group of axis settings travels in the
        // series text instead.
        texts.series = axisText(tokens, 13);
        texts.categories
            = Fields().add(tokens.number(18) + 1).add(itemColor(tokens.number(19))).add(kScatterDivisor).text();
        texts.values = fieldValue ? *fieldValue : tokens.from(kScatterValuesToken);
        return item;
    }
    addFont(fonts, tokens, 4);
    addFont(fonts, tokens, 6);
    texts.fonts = fonts.text();

    const int seriesCount = countToken(tokens, 13, kSeriesTokens);
    Fields series;
    for (int s = 0; s < seriesCount; ++s) {
        const int t = kFirstSeriesToken + s * kSeriesTokens;
        series.add(tokens.at(t)).add(itemColor(tokens.number(t + 1))).add(itemColor(tokens.number(t + 2)));
        series.add(itemColor(tokens.number(t + 3))).add(itemFill(tokens.number(t + 4)));
        series.add(itemPen(tokens.number(t + 5))).add(tokens.number(t + 6));
    }
    texts.series = series.text();

    // With two series this is token 28: the category count stands there, its pairs start at 29,
    // and three pairs put the values at 35.
    const int categoryToken = kFirstSeriesToken + seriesCount * kSeriesTokens;
    const int categoryCount = countToken(tokens, categoryToken, 2);
    Fields categories;
    for (int c = 0; c < categoryCount; ++c) {
        const int t = categoryToken + 1 + 2 * c;
        categories.add(tokens.at(t)).add(itemColor(tokens.number(t + 1)));
    }
    texts.categories = categories.text();
    // A field value that is present but empty still replaces the definition's own values.
    texts.values = fieldValue ? *fieldValue : tokens.from(categoryToken + 1 + 2 * categoryCount);
    return item;
}

}  // namespace mlgraph
