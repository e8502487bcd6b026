/*
 * Turns the grade group sizes of a ranked race into the text of suggested pairs. makeKaime takes
 * the first table row whose four conditions fit the sizes, picks that row's notation for the
 * window or the day report, and has a KaimeWriter expand it. The notation speaks of ranking
 * positions counted from 1, and the writer prints the horse number found at each position. Ranking
 * and sizes must therefore come from the same Grading.
 */
#include "app/figures/Kaime.h"

#include <array>
#include <climits>

namespace {

struct Range {
    int low;
    int high;
    bool contains(int n) const { return n >= low && n <= high; }
};

// Starts at 0, so kAny also fits an empty group.
constexpr Range kAny{0, INT_MAX};
constexpr Range exactly(int n)
{
    return {n, n};
}
constexpr Range atLeast(int n)
{
    return {n, INT_MAX};
}

// A row of the picks table: conditions on nＡ, nＢ, nＣ, nＤ (the first matching row applies)
// and the pairs in a small notation: "x-y" is the pair #x-#y, "1-3..C+2" the pairs #1-#3 up to
// #1-#(nＣ+2); "," separates pairs, "/" starts a new line, "+" is the report's trailing break.
struct KaimeRow {
    std::array<Range, 4> n;
    const char* screen;
    const char* report;
};

// Two catch-all rows overlap rows above them and must stay below: 2,1 with any nＣ after 2,1,2 and
// 2,1,1, and 3 with any nＢ after 3,1. Each row names only positions that its own sizes fill. The
// count 23 must follow the list: a larger one would add zeroed rows, which match a race without
// groups and hold null notations.
const std::array<KaimeRow, 23> kKaimeTable{{
    {{exactly(1), exactly(1), atLeast(8), kAny}, "1-2", "1-2 +"},
    {{exactly(1), exactly(1), {4, 7}, kAny}, "1-2 / 1-3..C+2", "1-2 / 1-3..C+2"},
    {{exactly(1), exactly(1), exactly(3), kAny}, "1-2,1-3,1-4,1-5 / 2-3,2-4,2-5", "1-2,1-3,1-4,1-5 / 2-3,2-4,2-5"},
    {{exactly(1), exactly(1), exactly(2), kAny}, "1-2,1-3,1-4 / 2-3,2-4,3-4", "1-2,1-3,1-4 / 2-3,2-4,3-4"},
    {{exactly(1), exactly(1), exactly(1), atLeast(5)}, "1-2,1-3 / 2-3", "1-2,1-3 / 2-3"},
    {{exactly(1), exactly(1), exactly(1), {3, 4}}, "1-2,1-3 / 1-4..D+3,2-3", "1-2,1-3 / 1-4..D+3,2-3"},
    {{exactly(1), exactly(1), exactly(1), exactly(2)},
     "1-2,1-3,1-4,1-5 / 2-3,2-4,2-5",
     "1-2,1-3,1-4,1-5 / 2-3,2-4,2-5"},
    {{exactly(1), exactly(1), exactly(1), exactly(1)}, "1-2,1-3,1-4 / 2-3,2-4,3-4", "1-2,1-3,1-4 / 2-3,2-4,3-4"},
    {{exactly(1), exactly(1), exactly(1), exactly(0)}, "1-2,1-3,2-3", "1-2,1-3,2-3 +"},
    {{exactly(1), exactly(2), atLeast(5), kAny}, "1-2,1-3,2-3", "1-2,1-3,2-3 +"},
    {{exactly(1), exactly(2), {2, 4}, kAny}, "1-2,1-3..C+3 / 2-3", "1-2,1-3..C+3 / 2-3"},
    {{exactly(1), exactly(2), exactly(1), kAny}, "1-2,1-3,1-4 / 2-3,2-4,3-4", "1-2,1-3,1-4 / 2-3,2-4,3-4"},
    {{exactly(1), exactly(3), kAny, kAny}, "1-2,1-3,1-4 / 2-3,2-4,3-4", "1-2,1-3,1-4 / 2-3,2-4,3-4"},
    {{exactly(1), {4, 6}, kAny, kAny}, "1-2,1-3..B+1", "1-2,1-3..B+1 +"},
    {{exactly(2), atLeast(4), kAny, kAny}, "1-2", "1-2 +"},
    {{exactly(2), exactly(3), kAny, kAny}, "1-2,1-3,1-4,1-5 / 2-3,2-4,2-5", "1-2,1-3,1-4,1-5 / 2-3,2-4,2-5"},
    {{exactly(2), exactly(2), kAny, kAny}, "1-2,1-3,1-4,2-3,2-4 / 3-4", "1-2,1-3,1-4,2-3,2-4 / 3-4"},
    {{exactly(2), exactly(1), exactly(2), kAny}, "1-2,1-3,2-3,1-4,1-5 / 2-4,2-5", "1-2,1-3,2-3 / 1-4,1-5,2-4,2-5"},
    {{exactly(2), exactly(1), exactly(1), kAny}, "1-2,1-3,2-3,1-4,2-4 / 3-4", "1-2,1-3,2-3 / 1-4,2-4,3-4"},
    {{exactly(2), exactly(1), kAny, kAny}, "1-2,1-3,2-3", "1-2,1-3,2-3 /"},
    {{exactly(3), exactly(1), kAny, kAny}, "1-2,1-3,2-3 / 1-4,2-4,3-4", "1-2,1-3,2-3 / 1-4,2-4,3-4"},
    {{exactly(3), kAny, kAny, kAny}, "1-2,1-3,2-3", "1-2,1-3,2-3 /"},
    {{exactly(4), kAny, kAny, kAny}, "1-2,1-3,1-4,2-3,2-4,3-4", "1-2,1-3,1-4 / 2-3,2-4,3-4"},
}};

const KaimeRow* findRow(const std::array<int, 4>& n)
{
    for (const KaimeRow& row : kKaimeTable) {
        bool matches = true;
        for (std::size_t i = 0; i < n.size(); ++i)
            matches = matches && row.n[i].contains(n[i]);
        if (matches)
            return &row;
    }
    return nullptr;
}

// Writes the pairs of a row's notation with the separators of the rule.
class KaimeWriter {
public:
    KaimeWriter(const Grading& grading, GradingRule rule) : m_grading(grading), m_rule(rule) { }

    // A "/" is only remembered until the next printed pair, while "+" is added at once. With sizes
    // 1,1,4 the notation "1-2 / 1-3..C+2" gives 1-2, a break, then 1-3 to 1-6. m_text is not
    // cleared, so a writer serves one call.
    QString write(const char* notation)
    {
        const QByteArray text(notation);
        for (const QByteArray& token : text.split(' ')) {
            if (token == "/")
                m_pendingBreak = true;
            else if (token == "+")
                m_text += QStringLiteral("\n  ");
            else if (!token.isEmpty())
                writePairs(token);
        }
        if (m_pendingBreak)
            m_text += lineBreak();  // a break at the very end: the report's trailing "/"
        return m_text;
    }

private:
    QString lineBreak() const
    {
        return m_rule == GradingRule::Screen ? QStringLiteral(" , \n") : QStringLiteral("\n          ");
    }

    void writePairs(const QByteArray& list)
    {
        for (const QByteArray& pair : list.split(',')) {
            const qsizetype range = pair.indexOf("..");
            if (range < 0) {
                writePair(pair);
                continue;
            }
            const QList<QByteArray> first = pair.left(range).split('-');
            const QByteArray last = pair.mid(range + 2);  // "C+2": up to #(nＣ+2)
            // The letter picks the group size ('C' - 'A' is index 2) and the number after the sign
            // is added: "C+2" with nＣ 5 gives 7, the last position of that group behind one Ａ and
            // one Ｂ.
            const int upTo = m_grading.groupSizes[last[0] - 'A'] + last.mid(2).toInt();
            for (int y = first[1].toInt(); y <= upTo; ++y)
                append(first[0].toInt(), y);
        }
    }

    void writePair(const QByteArray& pair)
    {
        const QList<QByteArray> positions = pair.split('-');
        append(positions[0].toInt(), positions[1].toInt());
    }

    void append(int x, int y)
    {
        // A position past the last runner prints nothing and leaves a pending break waiting.
        if (x > std::ssize(m_grading.ranking) || y > std::ssize(m_grading.ranking))
            return;
        // The break replaces the comma; the window's break text brings its own.
        if (m_pendingBreak) {
            m_text += lineBreak();
            m_pendingBreak = false;
        } else if (!m_text.isEmpty()) {
            m_text += QStringLiteral(" , ");
        }
        // Positions count from 1 and runner from 0, hence the shifts in both directions.
        m_text += MakeKaimePair(m_grading.ranking[x - 1].runner + 1, m_grading.ranking[y - 1].runner + 1);
    }

    const Grading& m_grading;
    GradingRule m_rule;
    QString m_text;
    bool m_pendingBreak = false;
};

}  // namespace

QString MakeKaimePair(int umaban1, int umaban2)
{
    // Horse numbers 11 and 3 give " 3 - 11".
    const auto [low, high] = std::minmax(umaban1, umaban2);
    return QStringLiteral("%1 - %2").arg(low, 2).arg(high, 2);
}

QString makeKaime(const Grading& grading, GradingRule rule)
{
    const KaimeRow* row = findRow(grading.groupSizes);
    // Sizes such as 2,0,0,0 or five in the first group match no row.
    if (!row)
        return {};
    return KaimeWriter(grading, rule).write(rule == GradingRule::Screen ? row->screen : row->report);
}
