#include "app/output/DayReport.h"

#include "app/data/AppendDecimal.h"
#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/output/TextFile.h"
#include "platform/sjis/Sjis.h"

#include <array>
#include <cstring>

namespace {

constexpr char kCrLf[] = "\r\n";

// The report's own lines and cells in CP932, encoded once for every report; the lines with
// their CR LF.
struct ReportTexts {
    QByteArray rule = sjis::fromUnicode(QStringLiteral(
                          "+--+--+------------------+----+------+-------+-------+-------+-------+-------+------+----+"))
        + kCrLf;
    QByteArray heading
        = sjis::fromUnicode(QStringLiteral(
              "|枠|馬|　　馬　　　名　　|斤量| 騎手 | 5走前 | 4走前 | 3走前 | 2走前 |前   走|調整値|評価|"))
        + kCrLf;
    QByteArray noTyosei = sjis::fromUnicode(QStringLiteral("  － "));
    QByteArray kaimeLabel = sjis::fromUnicode(QStringLiteral("【買い目】"));
    // By Hyoka: None, A, B, C, D, Question.
    std::array<QByteArray, 6> hyokaCells{
        sjis::fromUnicode(QStringLiteral("    |")), sjis::fromUnicode(QStringLiteral(" Ａ |")),
        sjis::fromUnicode(QStringLiteral(" Ｂ |")), sjis::fromUnicode(QStringLiteral(" Ｃ |")),
        sjis::fromUnicode(QStringLiteral(" Ｄ |")), sjis::fromUnicode(QStringLiteral(" ？ |")),
    };
};

const ReportTexts& texts()
{
    static const ReportTexts encoded;
    return encoded;
}

// Writes the report's CP932 bytes straight into one buffer, every "\n" of a text or of a data
// file's bytes as CR LF on the way in, so that no second pass goes over the report.
class ReportWriter {
public:
    explicit ReportWriter(qsizetype expectedSize) { m_bytes.reserve(expectedSize); }

    // Bytes that may hold a "\n" (no trail byte is one).
    void bytes(QByteArrayView bytes)
    {
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        while (at < end) {
            const char* const lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
            if (!lf) {
                m_bytes.append(at, end - at);
                return;
            }
            m_bytes.append(at, lf - at).append(kCrLf);
            at = lf + 1;
        }
    }
    // The program's own text.
    void text(const QString& text) { bytes(sjis::fromUnicode(text)); }
    // Bytes already in their final form: the encoded texts, their line ends included.
    void ready(QByteArrayView bytes) { m_bytes.append(bytes); }
    void character(char c) { m_bytes.append(c); }
    void number(int value, qsizetype width = 0) { appendDecimal(m_bytes, value, width); }
    void cell(const KakoCell& cell) { appendReportCell(m_bytes, cell); }
    void lineEnd() { m_bytes.append(kCrLf); }

    // The first bytes of a name as its file holds them, padded with blanks when a double-byte
    // character did not fit.
    void fixedWidth(QByteArrayView name, qsizetype width)
    {
        const QByteArray cut = sjis::cutBytes(name, width);
        bytes(cut);
        m_bytes.append(width - cut.size(), ' ');
    }

    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// A two-digit text of the race card with a leading "0" shown as a blank.
QString blankLeadingZero(const QString& twoDigits)
{
    return twoDigits.startsWith(QLatin1Char('0')) ? QLatin1Char(' ') + twoDigits.mid(1) : twoDigits;
}

void writeDateLine(ReportWriter& out, const CRaceCardFile& raceCard)
{
    out.text(raceCard.getYear(0) + QStringLiteral("年") + blankLeadingZero(raceCard.getMonth(0)) + QStringLiteral("月")
             + blankLeadingZero(raceCard.getDay(0)) + QStringLiteral("日(") + raceCard.GetYoubiName(0)
             + QStringLiteral(")"));
    out.lineEnd();
}

void writeRaceLine(ReportWriter& out, const CKaisai& kaisai, const CRace& race)
{
    out.text(CodeTables::GetJyoName(kaisai.jyoCode()) + QLatin1Char(' ') + QString::number(race.raceNum())
             + QStringLiteral("Ｒ"));
    const QByteArray name = raceNameWithGradeBytes(race);
    if (!name.isEmpty()) {
        out.character(' ');
        out.bytes(name);
    }
    out.text(QLatin1Char(' ') + CodeTables::GetSyubetuName(race.syubetu()) + jyokenNameOf(race) + QLatin1Char(' ')
             + CodeTables::GetTrackName(race.track()) + FormatKyori(race.kyori()) + QLatin1Char(' ')
             + CodeTables::GetJyuryoName(race.jyuryo()) + QStringLiteral(" 発走：") + FormatStartTime(race.startTime())
             + QStringLiteral(" [") + blankLeadingZero(kaisai.kai()) + blankLeadingZero(kaisai.nichi())
             + QStringLiteral("]"));
    out.lineEnd();
}

// The frame number as the race card holds it: its first character, an ASCII one (the usual
// digit) without the converter.
void writeWaku(ReportWriter& out, const QString& waku)
{
    if (!waku.isEmpty() && waku.front().unicode() < 0x80) {
        const char digit = static_cast<char>(waku.front().unicode());
        out.bytes(QByteArrayView(&digit, 1));
    } else {
        out.text(waku.left(1));
    }
}

// "| 1| 1|name|55.0|jockey| cells |tyosei| mark |": the names are the data files' bytes,
// everything else the program's own text.
void writeRunnerRow(ReportWriter& out, const CRaceEntry& entry, int position, const RunnerEvaluation& runner)
{
    const ReportTexts& t = texts();
    out.ready("| ");
    writeWaku(out, entry.waku());
    out.character('|');
    out.number(position + 1, 2);
    out.character('|');
    out.fixedWidth(runner.horse ? QByteArrayView(runner.horse->bameiBytes()) : QByteArrayView(), 18);
    out.character('|');
    const int kinryo = entry.kinryo();
    out.number(kinryo / 10);
    out.character('.');
    out.number(kinryo % 10);
    out.character('|');
    out.fixedWidth(entry.jockeyBytes(), 6);
    out.character('|');
    for (int slot = 4; slot >= 0; --slot) {
        out.cell(runner.cells[slot]);
        out.character('|');
    }
    if (runner.tyosei) {
        out.ready("  ");
        out.number(*runner.tyosei, 3);
    } else {
        out.ready(t.noTyosei);
    }
    out.ready(" |");
    out.ready(t.hyokaCells[static_cast<std::size_t>(runner.hyoka)]);
    out.lineEnd();
}

void writeRaceBlock(ReportWriter& out, const CKaisai& kaisai, const CRace& race, const CHorseFile& horses,
                    const FigureTables& tables)
{
    const ReportTexts& t = texts();
    const RaceEvaluation evaluation = EvaluateRace(kaisai, race, horses, tables, GradingRule::Report);
    writeRaceLine(out, kaisai, race);
    out.ready(t.rule);
    out.ready(t.heading);
    out.ready(t.rule);
    for (qsizetype i = 0; i < race.getEntryCount(); ++i) {
        writeRunnerRow(out, race.getEntry(i), static_cast<int>(i), evaluation.runners[i]);
        out.ready(t.rule);
    }
    out.ready(t.kaimeLabel);
    out.text(evaluation.kaime);
    out.lineEnd();
    out.lineEnd();
}

// Enough for a day's report in one allocation: a race is a head line, its picks and a blank
// line, and two table lines a runner besides four of heading.
qsizetype expectedSize(const CRaceCardFile& raceCard)
{
    constexpr qsizetype kTableLine = 93;
    constexpr qsizetype kHeadAndPicks = 512;
    qsizetype size = kTableLine;
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        for (const CRace& race : kaisai.races())
            size += kHeadAndPicks + kTableLine * (4 + 2 * race.getEntryCount());
    }
    return size;
}

}  // namespace

QByteArray makeDayReport(const CRaceCardFile& raceCard, const CHorseFile& horses, const FigureTables& tables)
{
    if (raceCard.getKaisaiCount() == 0)
        return {};
    ReportWriter out(expectedSize(raceCard));
    writeDateLine(out, raceCard);
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        for (const CRace& race : kaisai.races())
            writeRaceBlock(out, kaisai, race, horses, tables);
    }
    return out.take();
}

namespace {

QString dateOf(const CRaceCardFile& raceCard)
{
    return raceCard.getKaisaiCount() == 0 ? QString() : raceCard.getYear(0) + raceCard.getKaisai(0).monthDay();
}

}  // namespace

QString dayReportFileName(const CRaceCardFile& raceCard)
{
    return datedFileName(QString(), dateOf(raceCard), QStringLiteral(".txt"));
}

OutputResult writeDayReport(const QString& folder, const CRaceCardFile& raceCard, const CHorseFile& horses,
                            const FigureTables& tables)
{
    const QString name = dayReportFileName(raceCard);
    return writeOutputFile(folder, name, dateOf(raceCard),
                           name.isEmpty() ? QByteArray() : makeDayReport(raceCard, horses, tables));
}
