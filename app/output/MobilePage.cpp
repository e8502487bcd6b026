#include "app/output/MobilePage.h"

#include "app/output/HalfWidth.h"
#include "app/output/ReportLines.h"
#include "app/output/TextFile.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/UserInterface.h"

#include <QFile>
#include <QHash>

namespace {

struct GradedRunner {
    QString mark;
    QString umaban;
    QString name;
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

QString withoutSpaces(const QString& text)
{
    QString t = text;
    return t.remove(QLatin1Char(' '));
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The race number text: 3 bytes from the first blank, without a cut-off lead byte, and "R".
QString raceNumberText(const QByteArray& line)
{
    const qsizetype blank = line.indexOf(' ');
    QByteArray number = blank < 0 ? QByteArray() : line.mid(blank, 3);
    if (!number.isEmpty() && sjis::isLeadByte(static_cast<unsigned char>(number.back())))
        number.chop(1);
    return sjis::toUnicode(number) + QLatin1Char('R');
}

class PageBuilder {
public:
    explicit PageBuilder(const QString& baseUrl) : m_base(baseUrl.toHtmlEscaped()) { }

    void date(const ReportLine& line)
    {
        const ReportDate d = ReadReportDate(line.bytes);
        m_started = true;
        m_date = d.yyyymmdd;
        m_fileName = DatedFileName(QString(), d.yyyymmdd, QStringLiteral(".html"));
        m_page = QStringLiteral("<HTML><HEAD><TITLE>ぺるたん予想</TITLE></HEAD><BODY>\n"
                                "<DIV align=\"center\">ぺるたん予想</DIV>\n")
            + QStringLiteral("<DIV align=\"center\"><%1></DIV>\n").arg(sjis::toUnicode(d.heading).toHtmlEscaped())
            + QStringLiteral("<HR>\n<A NAME=\"TOP\">");
    }

    void race(const ReportLine& line)
    {
        m_course = ReportField(line.bytes, 0, 4);
        m_raceNumber = raceNumberText(line.bytes);
        m_coursePage = coursePages().value(m_course);
        m_runners.clear();
        m_picks.clear();
    }

    void runner(const ReportLine& line)
    {
        const QString grade = ReportField(line.bytes, std::max<qsizetype>(0, line.bytes.size() - 4));
        const auto mark = gradeMarks().constFind(grade);
        if (mark == gradeMarks().constEnd())
            return;
        const QString name = withoutTrailingBlanks(sjis::cut(ToHalfWidth(ReportField(line.bytes, 7, 18)), 19));
        m_runners.append({*mark, ReportField(line.bytes, 4, 2), name});
    }

    void picks(const ReportLine& line)
    {
        const QString picks = ReportField(ReportPicks(line.bytes), 0);
        if (!picks.endsWith(QStringLiteral("見送り"))) {
            m_picks = withoutSpaces(picks);
            return;
        }
        m_page += raceTitle() + QStringLiteral("見送り<BR>\n<BR>\n") + topLink();
    }

    void continuation(const ReportLine& line)
    {
        m_page += raceTitle();
        for (const GradedRunner& r : m_runners)
            m_page += QStringLiteral("%1:%2 <FONT SIZE=1>%3</FONT><BR>\n")
                          .arg(r.mark, r.umaban.toHtmlEscaped(), r.name.toHtmlEscaped());
        m_page += QStringLiteral("<BR>\n%1<BR>\n").arg(m_picks.toHtmlEscaped());
        m_page
            += QStringLiteral("%1<BR>\n").arg(withoutSpaces(ReportField(ReportPicks(line.bytes), 0)).toHtmlEscaped());
        m_page += QStringLiteral("<BR>\n") + topLink();
        if (m_raceNumber == QLatin1String(" 12R"))
            m_page += QStringLiteral("<BR>\n<A HREF=\"%1/index.html\">戻る</A>\n<BR>\n<HR>\n").arg(m_base);
    }

    QString finish() const { return m_page + QStringLiteral("</BODY>\n</HTML>\n"); }

    bool started() const { return m_started; }
    const QString& date() const { return m_date; }
    const QString& fileName() const { return m_fileName; }

private:
    QString raceTitle() const
    {
        return QStringLiteral("<DIV ALIGN=CENTER>%1 %2</DIV>\n")
            .arg(m_course.toHtmlEscaped(), m_raceNumber.toHtmlEscaped());
    }

    QString topLink() const
    {
        return QStringLiteral("<A HREF=\"%1/%2#TOP\">先頭へ</A>\n<BR>\n<HR>\n")
            .arg(m_base, m_coursePage.toHtmlEscaped());
    }

    QString m_base;
    bool m_started = false;
    QString m_date;
    QString m_fileName;
    QString m_page;
    QString m_course;
    QString m_raceNumber;
    QString m_coursePage;
    QList<GradedRunner> m_runners;
    QString m_picks;
};

}  // namespace

QByteArray CMobilePage::Make(const QByteArray& report, QString* fileName, QString* date) const
{
    PageBuilder page(m_baseUrl);
    for (const ReportLine& line : ReadReportLines(report)) {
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
    if (!page.started())
        return {};
    return ToCrLfText(page.finish());
}

OutputResult CMobilePage::Write(const QString& folder, const QByteArray& report) const
{
    QString fileName;
    QString date;
    const QByteArray page = Make(report, &fileName, &date);
    return WriteOutputFile(folder, fileName, date, page);
}

bool WriteMobilePage(const QString& folder, const QString& reportPath, const QString& baseUrl)
{
    QFile report(reportPath);
    const OutputResult page = report.open(QIODevice::ReadOnly)
        ? CMobilePage(baseUrl).Write(folder, report.readAll())
        : OutputResult{QString(), OutputFailedMessage(reportPath)};
    if (!page.ok()) {
        ui::message(page.failure);
        return false;
    }
    ui::message(OutputDoneMessage(page.path), ui::Buttons::Ok, ui::Icon::Information);
    return true;
}
