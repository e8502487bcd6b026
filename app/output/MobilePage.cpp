/*
 * Builds an HTML page from a day report, with a block for each race that was picked or passed
 * over. make() feeds the classified lines in order to a PageBuilder, where race() resets the state
 * of a race and runner() and picks() fill it. The block is written by continuation(), or by
 * picks() itself when the race is passed over. Report texts stay CP932 bytes throughout and are
 * escaped as they enter the page, while the base address is escaped once, at construction.
 */
#include "app/output/MobilePage.h"

#include "app/output/HalfWidth.h"
#include "app/output/ReportLines.h"
#include "app/output/TextFile.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/UserInterface.h"

#include <QHash>

namespace {

// The report's bytes of a graded runner, its name already in half-width.
struct GradedRunner {
    QString mark;
    QByteArray umaban;
    QByteArray name;
};

const QHash<QString, QString>& coursePages()
{
    static const QHash<QString, QString> pages{
        {QStringLiteral("函館"), QStringLiteral("hako.html")}, {QStringLiteral("札幌"), QStringLiteral("sapo.html")},
        {QStringLiteral("福島"), QStringLiteral("fuku.html")}, {QStringLiteral("新潟"), QStringLiteral("nii.html")},
        {QStringLiteral("東京"), QStringLiteral("tyo.html")},  {QStringLiteral("阪神"), QStringLiteral("han.html")},
        {QStringLiteral("京都"), QStringLiteral("kyo.html")},  {QStringLiteral("小倉"), QStringLiteral("koku.html")},
        {QStringLiteral("中山"), QStringLiteral("naka.html")}, {QStringLiteral("中京"), QStringLiteral("tyu.html")},
    };
    return pages;
}

// Returned by reference because runner() compares an iterator from one call with constEnd() from
// another; both must belong to the same hash.
const QHash<QString, QString>& gradeMarks()
{
    static const QHash<QString, QString> marks{
        {QStringLiteral("Ａ |"), QStringLiteral("◎")},
        {QStringLiteral("Ｂ |"), QStringLiteral("○")},
        {QStringLiteral("Ｃ |"), QStringLiteral("▲")},
        {QStringLiteral("Ｄ |"), QStringLiteral("△")},
    };
    return marks;
}

// No trail byte is a blank or one of the characters HTML escapes, so the report's bytes are
// edited byte by byte.
QByteArray withoutSpaces(QByteArray bytes)
{
    // The blanks inside and between pairs go alike: " 3 - 12 ,  5 -  7" becomes "3-12,5-7".
    return bytes.replace(' ', QByteArrayView());
}

QByteArray withoutTrailingBlanks(QByteArray bytes)
{
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

QByteArray htmlEscaped(QByteArrayView bytes)
{
    QByteArray escaped;
    escaped.reserve(bytes.size());
    for (char c : bytes) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The race number text: 3 bytes from the first blank, without a cut-off lead byte, and "R".
QByteArray raceNumberText(const QByteArray& line)
{
    // For "中山 1Ｒ" the three bytes are a blank, "1" and the first byte of "Ｒ"; reportBytes() drops
    // that half character and the result is " 1R". For "中山 12Ｒ" it is " 12R". The leading blank
    // stays in the text.
    const qsizetype blank = line.indexOf(' ');
    return (blank < 0 ? QByteArray() : reportBytes(line, blank, 3)) + 'R';
}

class PageBuilder {
public:
    explicit PageBuilder(const QString& baseUrl) : m_base(sjis::fromUnicode(baseUrl.toHtmlEscaped())) { }

    void date(const ReportLine& line)
    {
        const ReportDate d = readReportDate(line.bytes);
        m_started = true;
        m_date = d.yyyymmdd;
        m_fileName = datedFileName(QString(), d.yyyymmdd, QStringLiteral(".html"));
        // The page is assigned, not appended to, so a further date line would start it afresh and
        // discard the races before it.
        m_page = fillBytes(QStringLiteral("<HTML><HEAD><TITLE>ぺるたん予想</TITLE></HEAD><BODY>\n"
                                          "<DIV align=\"center\">ぺるたん予想</DIV>\n"
                                          "<DIV align=\"center\"><%1></DIV>\n"
                                          "<HR>\n<A NAME=\"TOP\">"),
                           {htmlEscaped(reportBytes(d.heading, 0))});
    }

    void race(const ReportLine& line)
    {
        m_course = reportBytes(line.bytes, 0, 4);
        m_raceNumber = raceNumberText(line.bytes);
        // The lookup needs decoded text, as the keys are Unicode. A course that is not in the
        // table gives an empty page name, and its link then holds only the base address and
        // "#TOP".
        m_coursePage = sjis::fromUnicode(coursePages().value(sjis::toUnicode(m_course)).toHtmlEscaped());
        // Runners and picks belong to one race; left standing, they would show up again in the
        // next block.
        m_runners.clear();
        m_picks.clear();
    }

    void runner(const ReportLine& line)
    {
        // The grade is read from the end of the line: "Ａ |" is four bytes in CP932, two for the
        // letter and one each for blank and bar. The lower bound of 0 keeps the start position
        // valid on a shorter line.
        const QString grade = reportField(line.bytes, std::max<qsizetype>(0, line.bytes.size() - 4));
        const auto mark = gradeMarks().constFind(grade);
        // Runners with any other ending have no mark and are left off the page.
        if (mark == gradeMarks().constEnd())
            return;
        // Blanks are trimmed after the conversion, since only then have ideographic spaces become
        // plain blanks that withoutTrailingBlanks() recognises.
        const QByteArray name = withoutTrailingBlanks(
            sjis::cutBytes(toHalfWidthBytes(reportBytes(line.bytes, 7, 18)), 19));
        m_runners.append({*mark, reportBytes(line.bytes, 4, 2), name});
    }

    void picks(const ReportLine& line)
    {
        const QByteArray picks = reportBytes(reportPicks(line.bytes), 0);
        // Ordinary picks are only kept here, for continuation() to print below the runners. A
        // passed race gets its whole block at once, without the runners collected so far.
        if (!sjis::toUnicode(picks).endsWith(QStringLiteral("見送り"))) {
            m_picks = withoutSpaces(picks);
            return;
        }
        m_page += raceTitle() + sjis::fromUnicode(QStringLiteral("見送り<BR>\n<BR>\n")) + topLink();
    }

    void continuation(const ReportLine& line)
    {
        m_page += raceTitle();
        for (const GradedRunner& r : m_runners)
            m_page += fillBytes(QStringLiteral("%1:%2 <FONT SIZE=1>%3</FONT><BR>\n"),
                                {sjis::fromUnicode(r.mark), htmlEscaped(r.umaban), htmlEscaped(r.name)});
        // The first line holds the pairs kept from the picks line, the second those of this
        // continuation line. With no picks line before it, the first is empty.
        m_page += fillBytes(
            QStringLiteral("<BR>\n%1<BR>\n%2<BR>\n<BR>\n"),
            {htmlEscaped(m_picks), htmlEscaped(withoutSpaces(reportBytes(reportPicks(line.bytes), 0)))});
        m_page += topLink();
        // The comparison includes the leading blank that raceNumberText() leaves in. The link back
        // to the index thus follows race 12 of each course that has a continuation line.
        if (m_raceNumber == " 12R")
            m_page += fillBytes(QStringLiteral("<BR>\n<A HREF=\"%1/index.html\">戻る</A>\n<BR>\n<HR>\n"), {m_base});
    }

    QByteArray finish() const { return m_page + "</BODY>\n</HTML>\n"; }

    bool started() const { return m_started; }
    const QString& date() const { return m_date; }
    const QString& fileName() const { return m_fileName; }

private:
    QByteArray raceTitle() const
    {
        return fillBytes(QStringLiteral("<DIV ALIGN=CENTER>%1 %2</DIV>\n"),
                         {htmlEscaped(m_course), htmlEscaped(m_raceNumber)});
    }

    QByteArray topLink() const
    {
        // Address and page name are already escaped; doing it again would turn "&amp;" into
        // "&amp;amp;". They go in as arguments, so a "%2" within the address is not taken for a
        // placeholder.
        return fillBytes(QStringLiteral("<A HREF=\"%1/%2#TOP\">先頭へ</A>\n<BR>\n<HR>\n"), {m_base, m_coursePage});
    }

    QByteArray m_base;  // HTML-escaped
    bool m_started = false;
    QString m_date;
    QString m_fileName;
    QByteArray m_page;
    QByteArray m_course;
    QByteArray m_raceNumber;
    QByteArray m_coursePage;  // HTML-escaped
    QList<GradedRunner> m_runners;
    QByteArray m_picks;
};

}  // namespace

QByteArray CMobilePage::make(const QByteArray& report, QString* fileName, QString* date) const
{
    PageBuilder page(m_baseUrl);
    for (const ReportLine& line : readReportLines(report)) {
        if (line.kind == ReportLineKind::Date) {
            page.date(line);
            continue;
        }
        if (!page.started())
            continue;  // nothing is written before the date line names the page
        switch (line.kind) {
        case ReportLineKind::Race:
            page.race(line);
            break;
        case ReportLineKind::Runner:
            page.runner(line);
            break;
        case ReportLineKind::Picks:
            page.picks(line);
            break;
        case ReportLineKind::Continuation:
            page.continuation(line);
            break;
        default:
            break;
        }
    }
    if (fileName)
        *fileName = page.fileName();
    if (date)
        *date = page.date();
    // Without this check a report with no date line would yield a page of closing tags only.
    if (!page.started())
        return {};
    return toCrLf(page.finish());
}

OutputResult CMobilePage::write(const QString& folder, const QByteArray& report) const
{
    QString fileName;
    QString date;
    const QByteArray page = make(report, &fileName, &date);
    return writeOutputFile(folder, fileName, date, page);
}

bool WriteMobilePage(const QString& folder, const QString& reportPath, const QString& baseUrl)
{
    const std::optional<QByteArray> report = readReportFile(reportPath);
    // A report that cannot be read becomes a failed result too, so one branch below reports both
    // kinds of failure.
    const OutputResult page = report ? CMobilePage(baseUrl).write(folder, *report)
                                     : OutputResult{QString(), outputFailedMessage(reportPath)};
    if (!page.ok()) {
        ui::message(page.failure);
        return false;
    }
    ui::message(outputDoneMessage(page.path), ui::Buttons::Ok, ui::Icon::Information);
    return true;
}
