/*
 * Renders the tallies of a season review as CSV, terminal text, table cells and chart fields.
 * Runner tallies pass through runnerRows, which fixes the order and names of the groups, so a
 * change there reaches all four outputs. The terminal text pads the table's cells into columns.
 * CSV and terminal text drop empty groups outside the "all" section, while the table and the chart
 * keep them. Percentages come from returnPercent, except the chart's whole numbers, which are
 * computed here.
 */
#include "app/review/SeasonReport.h"

#include "platform/sjis/Sjis.h"

#include <QTextStream>

#include <algorithm>

namespace {

const QString kCsvHeader = QStringLiteral("group,key,breakdown,races,runners,wins,top2,top3,win_return_pct,"
                                          "place_return_pct,pairs,pair_hits,umaren_return_pct,wide_return_pct");
// Positions follow gradeIndex in SeasonReview.cpp, Ａ at 0 to ？ at 4; the two orders must change
// together or tallies appear under another grade's label.
const QStringList kGradeKeys{QStringLiteral("Ａ"), QStringLiteral("Ｂ"), QStringLiteral("Ｃ"), QStringLiteral("Ｄ"),
                             QStringLiteral("？")};
constexpr int kAxisStep = 50;
constexpr int kAxisLeast = 150;

struct Row {
    QString group;
    QString key;
    QString label;  // as the tables show it
    RunnerTally tally;
};

// Rows come out as grades, top, marks, favourite, empty tallies included; leaving rows out is up
// to the caller. Mark labels and mark tallies share an index because both follow the order of
// kSirusiMarks.
QList<Row> runnerRows(const ReviewSection& section)
{
    QList<Row> rows;
    for (std::size_t g = 0; g < section.grades.size(); ++g)
        rows.append({QStringLiteral("grade"), kGradeKeys[qsizetype(g)],
                     QStringLiteral("評価") + kGradeKeys[qsizetype(g)], section.grades[g]});
    rows.append({QStringLiteral("top"), QStringLiteral("1"), QStringLiteral("調整値1位"), section.top});
    for (std::size_t m = 0; m < section.marks.size(); ++m) {
        const QString mark = sirusiText(kSirusiMarks[m]);
        rows.append({QStringLiteral("mark"), mark, QStringLiteral("印") + mark, section.marks[m]});
    }
    rows.append({QStringLiteral("favourite"), QStringLiteral("1"), QStringLiteral("1番人気"), section.favourite});
    return rows;
}

// The "all" section keeps its zero rows, so each group is listed there even when nothing was
// counted.
bool shown(const ReviewSection& section, int races)
{
    return section.breakdown == QLatin1String("all") || races > 0;
}

// Borrows the rounding of returnPercent by treating each hit as 100 yen: 3 wins of 12 runners
// become 300 / 12, or 25.0.
QString rate(int count, int runners)
{
    return runners > 0 ? returnPercent(qint64(count) * 100, runners) : QString();
}

// Pads to a width in the terminal's columns: a CP932 double-byte character takes two.
QString padded(const QString& text, int width, bool right)
{
    // The CP932 byte count equals the column count: ﾚｰｽ takes 3, 全体 takes 4. Text wider than the
    // column is not cut and pushes the rest of the line to the right.
    const int used = int(sjis::fromUnicode(text).size());
    const QString pad(std::max(0, width - used), QLatin1Char(' '));
    return right ? pad + text : text + pad;
}

}  // namespace

QString sectionTitle(const QString& breakdown)
{
    if (breakdown == QLatin1String("all"))
        return QStringLiteral("全体");
    static const QList<std::pair<QString, QString>> kNames{{QStringLiteral("course:"), QStringLiteral("競馬場 ")},
                                                           {QStringLiteral("surface:"), QStringLiteral("馬場 ")},
                                                           {QStringLiteral("distance:"), QStringLiteral("距離 ")},
                                                           {QStringLiteral("class:"), QStringLiteral("条件 ")},
                                                           {QStringLiteral("month:"), QStringLiteral("月 ")}};
    // The prefixes include the colon, so it goes with them: "distance:~1400" becomes "距離 ~1400". A
    // breakdown of another kind is returned unchanged.
    for (const auto& [prefix, name] : kNames) {
        if (breakdown.startsWith(prefix))
            return name + breakdown.mid(prefix.size());
    }
    return breakdown;
}

QString picksLine(const PicksTally& picks)
{
    // Each pool divides by its own bet count, as one may have been sold without the other; no bets
    // gives a dash.
    const auto percent = [](qint64 yen, int bets) {
        const QString text = returnPercent(yen, bets);
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    return QStringLiteral("買い目  参加 %1R  見送り %2R  %3点  馬連 的中 %4  回収率 %5%  ワイド 的中 %6  回収率 %7%")
        .arg(picks.played)
        .arg(picks.passes)
        .arg(picks.pairs)
        .arg(picks.umarenHits)
        .arg(percent(picks.umaren, picks.umarenBets))
        .arg(picks.wideHits)
        .arg(percent(picks.wide, picks.wideBets));
}

QByteArray seasonCsv(const SeasonReview& review)
{
    QString csv = kCsvHeader + QLatin1Char('\n');
    for (const ReviewSection& section : review.sections()) {
        for (const Row& row : runnerRows(section)) {
            if (!shown(section, row.tally.races))
                continue;
            const RunnerTally& t = row.tally;
            // Runner rows and picks rows share the 14 columns of kCsvHeader: this one leaves the
            // last four empty, the picks row the six from runners to place_return_pct. Fields are
            // joined without quoting, so none may hold a comma.
            csv += QStringList{row.group,
                               row.key,
                               section.breakdown,
                               QString::number(t.races),
                               QString::number(t.runners),
                               QString::number(t.wins),
                               QString::number(t.top2),
                               QString::number(t.top3),
                               returnPercent(t.tansyo, t.runners),
                               returnPercent(t.fukusyo, t.runners),
                               QString(),
                               QString(),
                               QString(),
                               QString()}
                       .join(QLatin1Char(','))
                + QLatin1Char('\n');
        }
        const PicksTally& p = section.picks;
        if (!shown(section, p.played))
            continue;
        // pair_hits holds the 馬連 hits alone; ワイド shows only through its return.
        csv += QStringList{QStringLiteral("picks"),
                           QStringLiteral("買い目"),
                           section.breakdown,
                           QString::number(p.played),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString::number(p.pairs),
                           QString::number(p.umarenHits),
                           returnPercent(p.umaren, p.umarenBets),
                           returnPercent(p.wide, p.wideBets)}
                   .join(QLatin1Char(','))
            + QLatin1Char('\n');
    }
    return csv.toUtf8();
}

QStringList seasonTableTitles()
{
    return {QStringLiteral("ﾚｰｽ"),        QStringLiteral("頭数"),    QStringLiteral("1着"),
            QStringLiteral("2着内"),      QStringLiteral("3着内"),   QStringLiteral("勝率%"),
            QStringLiteral("連対率%"),    QStringLiteral("複勝率%"), QStringLiteral("単勝回収率%"),
            QStringLiteral("複勝回収率%")};
}

// A row has eleven cells, one more than there are titles, as the label has none. seasonText reads
// the race count from cell 1, so moving columns affects which rows it prints.
QList<QStringList> seasonTableRows(const ReviewSection& section)
{
    QList<QStringList> rows;
    for (const Row& row : runnerRows(section)) {
        const RunnerTally& t = row.tally;
        rows.append({row.label, QString::number(t.races), QString::number(t.runners), QString::number(t.wins),
                     QString::number(t.top2), QString::number(t.top3), rate(t.wins, t.runners), rate(t.top2, t.runners),
                     rate(t.top3, t.runners), returnPercent(t.tansyo, t.runners), returnPercent(t.fukusyo, t.runners)});
    }
    return rows;
}

QString seasonText(const SeasonReading& reading)
{
    QString text;
    QTextStream out(&text);
    const SeasonReview& review = reading.review;
    out << QStringLiteral("成績集計  ");
    if (reading.counted.isEmpty())
        out << QStringLiteral("集計できた日はありません");
    else
        out << reading.counted.first() << " - " << reading.counted.last() << "  " << reading.counted.size()
            << QStringLiteral("日 ") << review.raceCount() << QStringLiteral("レース");
    out << '\n';
    const QStringList titles = seasonTableTitles();
    constexpr int kLabelWidth = 12;
    // The widest titles, such as 単勝回収率%, take 11 columns, which leaves one blank between
    // neighbours.
    constexpr int kNumberWidth = 12;
    for (const ReviewSection& section : review.sections()) {
        out << '\n' << QStringLiteral("■ ") << sectionTitle(section.breakdown) << '\n';
        out << padded(QString(), kLabelWidth, false);
        for (const QString& title : titles)
            out << padded(title, kNumberWidth, true);
        out << '\n';
        for (const QStringList& row : seasonTableRows(section)) {
            if (!shown(section, row[1].toInt()))
                continue;
            out << padded(row.first(), kLabelWidth, false);
            for (qsizetype c = 1; c < row.size(); ++c)
                out << padded(row[c].isEmpty() ? QStringLiteral("-") : row[c], kNumberWidth, true);
            out << '\n';
        }
        out << picksLine(section.picks) << '\n';
    }
    out.flush();
    return text;
}

GraphTexts seasonGraph(const ReviewSection& section)
{
    QList<Row> rows = runnerRows(section);
    QStringList values;
    QStringList categories;
    int highest = 0;
    for (const Row& row : rows) {
        const RunnerTally& t = row.tally;
        // Payouts are per 100 yen, so yen over runners is already the percentage: 1250 yen on 8
        // runners gives 156, the fraction dropped.
        const int win = t.runners > 0 ? int(t.tansyo / t.runners) : 0;
        const int place = t.runners > 0 ? int(t.fukusyo / t.runners) : 0;
        highest = std::max({highest, win, place});
        // Each row adds two values, win before place, and two categories below; the lists must
        // stay equally long.
        values << QString::number(win) << QString::number(place);
        // The keys of top and favourite are both "1" and would look alike on the chart, so these
        // two get labels of their own.
        QString label = row.key;
        if (row.group == QLatin1String("top"))
            label = QStringLiteral("1位");
        else if (row.group == QLatin1String("favourite"))
            label = QStringLiteral("人気");
        categories << label << QStringLiteral("0");
    }
    // Rounds the highest bar up to a full step, but not below 150: 163 gives 212 / 50 * 50 = 200,
    // while 90 gives 100 and is raised to 150.
    const int maximum = std::max(kAxisLeast, (highest + kAxisStep - 1) / kAxisStep * kAxisStep);
    GraphTexts graph;
    graph.kind = 2;
    graph.values = values.join(QLatin1Char(','));
    graph.fonts = QStringLiteral("ＭＳ ゴシック,8,ＭＳ ゴシック,9,ＭＳ ゴシック,9");
    graph.axis = QStringLiteral("0,%1,%2,0,回収率%").arg(maximum).arg(kAxisStep);
    // 0x00BBGGRR: a deep blue for win, an orange for place, solid, no markers.
    graph.series = QStringLiteral("単勝,%1,16777215,0,1,0,0,複勝,%2,16777215,0,1,0,0").arg(0xB07030).arg(0x2080E0);
    graph.categories = categories.join(QLatin1Char(','));
    return graph;
}
