/*
 * Condenses a day report into a text list of its picked pairs, grouped under course headings.
 * make() feeds the classified report lines in order to a ListBuilder: the date line opens the
 * list, a race line sets course and race number, a picks line collects pairs, and a continuation
 * line adds its own and writes the race out. The order of the lines matters, since each step uses
 * what the earlier ones left behind. write() stores the result under the name that make() hands
 * back.
 */
#include "app/output/KaimeData.h"

#include "app/output/ReportLines.h"
#include "app/output/TextFile.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/UserInterface.h"

#include <QByteArrayList>

namespace {

constexpr int kMaxPairs = 8;
constexpr int kPairsBeforeBar = 6;

bool isBlank(QByteArrayView piece)
{
    for (char c : piece) {
        if (c != ' ')
            return false;
    }
    return true;
}

// The "[" before kai and nichi that ends the race line: the last "[" that is a character of its
// own, not the trail byte of one ("ー" ends in "["), nor one of the race name before it.
qsizetype bracketOf(QByteArrayView line)
{
    qsizetype bracket = -1;
    for (qsizetype at = 0; at < line.size();) {
        if (sjis::isLeadByte(static_cast<unsigned char>(line[at]))) {
            at += 2;
            continue;
        }
        if (line[at] == '[')
            bracket = at;
        ++at;
    }
    return bracket;
}

class ListBuilder {
public:
    void date(const ReportLine& line)
    {
        m_date = readReportDate(line.bytes);
        m_started = true;
        m_fileName = datedFileName(QStringLiteral("WA"), m_date.yyyymmdd, QStringLiteral(".txt"));
    }

    void race(const ReportLine& line)
    {
        const QByteArray course = reportBytes(line.bytes, 0, 4);
        // A heading is written only when the course differs from that of the race before, so a
        // course that returns after another gets a second heading.
        if (course != m_course) {
            // Kai is the two bytes after the bracket and nichi the next two. Without a bracket
            // both are empty and the heading is still written.
            const qsizetype bracket = bracketOf(line.bytes);
            const QByteArray kai = bracket < 0 ? QByteArray() : reportBytes(line.bytes, bracket + 1, 2);
            const QByteArray nichi = bracket < 0 ? QByteArray() : reportBytes(line.bytes, bracket + 3, 2);
            const QByteArray rule = QByteArray(76, '-') + '\n';
            m_list += rule
                + fillBytes(QStringLiteral("%1 %2年 %3回 %4日目 %5月 %6日(%7) [9999] ぺるたん\n"),
                            {course, m_date.year, kai, nichi, m_date.month, m_date.day, m_date.youbi})
                + rule;
            m_course = course;
        }
        // In "中山 1Ｒ" the blank is at 4 and "Ｒ" at 6, so one byte is taken and padded to " 1". Both
        // positions are checked because a negative length would make reportBytes() read to the end
        // of the line.
        const qsizetype blank = line.bytes.indexOf(' ');
        const qsizetype r = line.bytes.indexOf("\x82\x71", blank);  // "Ｒ"
        const QByteArray number = blank < 0 || r < 0 ? QByteArray() : reportBytes(line.bytes, blank + 1, r - blank - 1);
        m_raceNumber = number.rightJustified(2, ' ');
        // Pairs of a race that had no continuation line must not run into the next race.
        m_pairs.clear();
    }

    void picks(const ReportLine& line)
    {
        const QByteArray picks = reportPicks(line.bytes);
        if (reportField(picks, 0).endsWith(QStringLiteral("見送り")))
            return;
        addPairs(picks);
    }

    void continuation(const ReportLine& line)
    {
        addPairs(reportPicks(line.bytes));
        QByteArray text = m_raceNumber + "R     ";
        // A pair such as " 3-12" and its blank take six bytes, as does an empty slot, which keeps
        // the bar in one column.
        for (int i = 0; i < kPairsBeforeBar; ++i)
            text += i < m_pairs.size() ? m_pairs[i] + ' ' : QByteArray("      ");
        text += " |";
        for (qsizetype i = kPairsBeforeBar; i < m_pairs.size(); ++i)
            text += m_pairs[i] + ' ';
        m_list += text + '\n';
        m_pairs.clear();
    }

    bool started() const { return m_started; }
    const QString& date() const { return m_date.yyyymmdd; }
    const QString& fileName() const { return m_fileName; }
    const QByteArray& list() const { return m_list; }

private:
    // Pairs are printed " 3 - 12" and separated by " , ": after the first, a piece begins
    // with the blank of the separator. A piece of blanks only is no pair.
    void addPairs(const QByteArray& picks)
    {
        const QList<QByteArray> pieces = picks.split(',');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QByteArrayView piece(pieces[i]);
            if (isBlank(piece))
                continue;
            // Of " 3 - 12 ,  5 -  7" the second piece is "  5 -  7"; without its first blank the
            // numbers stand at bytes 0 and 5 again, as in the first piece.
            if (i > 0 && piece.startsWith(' '))
                piece = piece.sliced(1);
            // Seven bytes reach to the end of the second number. The limit counts the pairs of the
            // picks and continuation lines together, and further ones are dropped.
            if (piece.size() < 7 || m_pairs.size() >= kMaxPairs)
                continue;
            m_pairs << reportBytes(piece, 0, 2) + '-' + reportBytes(piece, 5, 2);
        }
    }

    ReportDate m_date;
    bool m_started = false;
    QString m_fileName;
    QByteArray m_list;
    QByteArray m_course;
    QByteArray m_raceNumber;
    QByteArrayList m_pairs;
};

}  // namespace

QByteArray CKaimeData::make(const QByteArray& report, QString* fileName, QString* date) const
{
    ListBuilder list;
    for (const ReportLine& line : readReportLines(report)) {
        if (line.kind == ReportLineKind::Date) {
            list.date(line);
            continue;
        }
        if (!list.started())
            continue;
        if (line.kind == ReportLineKind::Race)
            list.race(line);
        else if (line.kind == ReportLineKind::Picks)
            list.picks(line);
        else if (line.kind == ReportLineKind::Continuation)
            list.continuation(line);
    }
    if (fileName)
        *fileName = list.fileName();
    if (date)
        *date = list.date();
    return toCrLf(list.list());
}

OutputResult CKaimeData::write(const QString& folder, const QByteArray& report) const
{
    QString fileName;
    QString date;
    const QByteArray list = make(report, &fileName, &date);
    // A report without a date line leaves the name empty, which writeOutputFile() turns into a
    // refusal.
    return writeOutputFile(folder, fileName, date, list);
}

bool WriteKaimeData(const QString& folder, const QString& reportPath)
{
    const std::optional<QByteArray> report = readReportFile(reportPath);
    const OutputResult list = report ? CKaimeData().write(folder, *report)
                                     : OutputResult{QString(), outputFailedMessage(reportPath)};
    if (!list.ok()) {
        ui::message(list.failure);
        return false;
    }
    ui::message(outputDoneMessage(list.path) + QLatin1Char('\n'), ui::Buttons::Ok, ui::Icon::Information);
    return true;
}
