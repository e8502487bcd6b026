#include "app/data/ExtractCommandLine.h"
#include "app/data/Horse.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "app/raceform/RaceForm.h"
#include "bridge/RForm01.h"
#include "bridge/RMirelAccess.h"
#include "bridge/RReport.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Jobs.h"
#include "platform/unlha32/Unlha32.h"
#include "support/DayDescriptions.h"
#include "support/PdfTools.h"
#include "support/PertnProcess.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

using testsupport::pdfPageCount;
using testsupport::readFile;
using testsupport::runTool;
using testsupport::writeFile;

const QString kRaceCard = QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh");
constexpr int kDemoDayRaces = 36;  // three courses of twelve races
constexpr int kRacesPerCourse = 12;

// What a printed form must show of one race: its runners' names as the form cuts them, their
// jockeys, the newspaper's texts of each runner (dam's sire, rest, jockey change) and of their past
// runs (date, course, class, distance, going, field size, popularity, jockey, time, last part) as
// the window fills the record.
struct ExpectedRace {
    int number = 0;
    int runners = 0;
    QStringList horseNames;
    QStringList jockeys;
    QStringList pastRuns;
    QStringList runnerTexts;
};

// The demo day's races in race card order, read here as the program reads them.
QList<ExpectedRace> demoDay()
{
    QTemporaryDir dir;
    const QString temp = dir.path() + QLatin1Char('/');
    CRaceCardFile raceCard;
    CHorseFile horses;
    CKijyunTime kijyunTime;
    CBabaSisu babaSisu;
    if (unlha32::extract(extractCommandLine(kRaceCard, temp)).code != 0
        || !raceCard.LoadRaceCard(temp + CRaceCardFile::fileName())
        || !horses.LoadHorses(temp + CHorseFile::fileName()))
        return {};
    QList<ExpectedRace> races;
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        for (const CRace& race : kaisai.races()) {
            const RaceEvaluation evaluation = EvaluateRace(kaisai, race, horses, {kijyunTime, babaSisu},
                                                           GradingRule::Screen);
            ExpectedRace expected{race.raceNum(), int(race.getEntryCount()), {}, {}, {}, {}};
            CRForm01 record;
            fillRaceForm(record, kaisai, race, evaluation, raceFormListRows(evaluation), evaluation.kaime);
            for (qsizetype i = 0; i < race.getEntryCount(); ++i) {
                if (const CHorse* horse = evaluation.runners.at(i).horse)
                    expected.horseNames << sjis::toUnicode(sjis::cutBytes(horse->bameiBytes(), 18));
                expected.jockeys << sjis::cut(race.getEntry(i).jockey(), 6).trimmed();
                for (int k = 0; k < CRUma::kKakoCount; ++k) {
                    for (int f = 0; f < kKakoTextCount; ++f) {
                        const QByteArray text = record.GetKakoText(KakoText(f), int(i), k);
                        if (!text.isEmpty())
                            expected.pastRuns << sjis::toUnicode(text);
                    }
                }
                for (const UmaText f : {UmaText::HahaTiti, UmaText::Kankaku, UmaText::Norikae}) {
                    const QByteArray text = record.GetUmaText(f, int(i));
                    if (!text.isEmpty())
                        expected.runnerTexts << sjis::toUnicode(text);
                }
            }
            races << expected;
        }
    }
    return races;
}

QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });  // the ideographic space among them
    return text;
}

// A page's text in reading order with every blank and line break dropped, so that a name written
// vertically reads as one word.
QString pageWords(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return withoutBlanks(runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-raw"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                  QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
}

// A text as a PDF reads back: the face draws the half-width katakana middle dot with the glyph of
// U+00B7, and a PDF's text maps each glyph to one character.
QString asReadBack(QString text)
{
    return withoutBlanks(text.replace(QChar(0xFF65), QChar(0x00B7)));
}

void expectPageShowsRace(const QString& pdf, int page, const ExpectedRace& race)
{
    const QString words = pageWords(pdf, page);
    ASSERT_FALSE(race.horseNames.isEmpty());
    for (const QStringList& names : {race.horseNames, race.jockeys, race.pastRuns, race.runnerTexts}) {
        for (const QString& name : names)
            EXPECT_TRUE(words.contains(asReadBack(name))) << "page " << page << ": " << name.toStdString();
    }
}

// An installation with the shipped race form, on the test print server.
class PrintCommandTest : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(inst.valid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn.mfm"), inst.bin(QStringLiteral("pertn.mfm"))));
        ASSERT_TRUE(QDir().mkpath(tmp()));
        ASSERT_TRUE(QDir().mkpath(inst.scratch(QStringLiteral("runtime"))));
        ASSERT_TRUE(QFile::setPermissions(inst.scratch(QStringLiteral("runtime")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The program's own temporary folder, to see that it leaves nothing behind.
    QString tmp() const { return inst.scratch(QStringLiteral("tmp")); }

    testsupport::ProgramRun print(QStringList arguments) const
    {
        QProcessEnvironment environment = inst.environment();
        environment.insert(QStringLiteral("TMPDIR"), tmp());
        // Qt's runtime folder would otherwise default to one in TMPDIR.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), inst.scratch(QStringLiteral("runtime")));
        return testsupport::runPertn(
            QStringList{QStringLiteral("print")} + arguments << QStringLiteral("--install") << inst.dir(), environment);
    }

    testsupport::TestInstallation inst;
};

TEST_F(PrintCommandTest, DemoDayMakesOnePdfOfOnePagePerRaceInRaceOrder)
{
    const QList<ExpectedRace> day = demoDay();
    ASSERT_EQ(day.size(), kDemoDayRaces);
    const QString out = inst.scratch(QStringLiteral("out/day.pdf"));
    ASSERT_TRUE(QDir().mkpath(inst.scratch(QStringLiteral("out"))));
    ASSERT_TRUE(QFile(out).open(QIODevice::WriteOnly));  // an older file is replaced whole

    const auto run = print({kRaceCard, QStringLiteral("--pdf"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), kDemoDayRaces) << run.out.toStdString();
    ASSERT_EQ(pdfPageCount(out), kDemoDayRaces);
    // Newcomers' races have no past runs; the others do.
    EXPECT_GT(std::count_if(day.begin(), day.end(), [](const ExpectedRace& race) { return !race.pastRuns.isEmpty(); }),
              kDemoDayRaces / 2);
    // The day has each of the newspaper's texts to show: going, field size, popularity, last
    // part, the dam's sire, the rest and a change of jockey.
    QStringList pastRuns;
    QStringList runnerTexts;
    for (const ExpectedRace& race : day) {
        pastRuns << race.pastRuns;
        runnerTexts << race.runnerTexts;
    }
    for (const char* pattern : {"^(良|稍重|重|不良)$", "^\\d+頭$", "^\\d+人$", "^\\d\\d\\.\\d$"})
        EXPECT_FALSE(pastRuns.filter(QRegularExpression(QString::fromUtf8(pattern))).isEmpty()) << pattern;
    for (const char* pattern : {"^（.+）$", "^(中\\d+週|連闘)$", "^替$"})
        EXPECT_FALSE(runnerTexts.filter(QRegularExpression(QString::fromUtf8(pattern))).isEmpty()) << pattern;
    for (int index = 0; index < kDemoDayRaces; ++index)
        expectPageShowsRace(out, index + 1, day.at(index));
    EXPECT_EQ(QDir(inst.scratch(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), QStringList{"day.pdf"});
    EXPECT_EQ(QDir(tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Every page of the day fills the sheet inside its margins, whatever the field size, and a full
// field's page sets its smallest text at 6.5 points or more and its horses' names at 14 or more.
TEST_F(PrintCommandTest, DemoDayPagesFillTheSheetInReadableType)
{
    const QList<ExpectedRace> day = demoDay();
    ASSERT_EQ(day.size(), kDemoDayRaces);
    const QString out = inst.scratch(QStringLiteral("day.pdf"));
    const auto run = print({kRaceCard, QStringLiteral("--pdf"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(pdfPageCount(out), kDemoDayRaces);
    // The form's margins: 420 twips of the B4 sheet on every side.
    constexpr int kDpi = 40;
    constexpr double kMargin = 420.0 / 1440 * kDpi;
    int fullFields = 0;
    for (int page = 1; page <= kDemoDayRaces; ++page) {
        const QImage image = testsupport::pdfPageImage(out, page, kDpi);
        ASSERT_FALSE(image.isNull());
        const QRect ink = testsupport::inkBox(image);
        EXPECT_GE(ink.width(), 0.9 * (image.width() - 2 * kMargin)) << "page " << page;
        EXPECT_GE(ink.height(), 0.9 * (image.height() - 2 * kMargin)) << "page " << page;
        EXPECT_TRUE(testsupport::gridFillsSheet(image)) << "page " << page;
        const ExpectedRace& race = day.at(page - 1);
        if (race.runners != 18)
            continue;
        ++fullFields;
        const QList<testsupport::PdfSpan> spans = testsupport::pdfSpans(out, page);
        ASSERT_FALSE(spans.isEmpty());
        for (const testsupport::PdfSpan& span : spans)
            EXPECT_GE(span.size, 6.49) << "page " << page << ": " << span.text.toStdString();
        // A name is written vertically, a character or a few to a span.
        for (const QString& name : race.horseNames) {
            double largest = 0;
            for (const testsupport::PdfSpan& span : spans)
                if (!span.text.trimmed().isEmpty() && name.contains(span.text.trimmed()))
                    largest = std::max(largest, span.size);
            EXPECT_GE(largest, 14.0) << "page " << page << ": " << name.toStdString();
        }
    }
    EXPECT_GE(fullFields, 3);
}

// The mean x of the pixels of a page's top quarter (the heading, frames, numbers and names) within
// 40 of a colour in each channel; nullopt when there are none.
std::optional<double> meanXOf(const QImage& page, QColor colour)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < page.height() / 4; ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                && std::abs(c.blue() - colour.blue()) < 40) {
                sum += x;
                ++count;
            }
        }
    return count ? std::optional<double>(sum / count) : std::nullopt;
}

// Two runners in frames 8 and 3, which no two-runner race gets by the count: each frame is its
// runner's own, in the frame's colour, runner 1 in the right column.
TEST_F(PrintCommandTest, FramesAreTheRaceCardsInTheirColours)
{
    QJsonObject day = testsupport::raceCardDay(2026, 1219);
    QJsonArray kaisai = day[QLatin1String("raceCard")].toArray();
    QJsonObject meeting = kaisai[0].toObject();
    QJsonArray races = meeting[QLatin1String("races")].toArray();
    QJsonObject race = races[0].toObject();
    QJsonArray entries = race[QLatin1String("entries")].toArray();
    for (const auto& [index, frame] : {std::pair{0, 8}, std::pair{1, 3}}) {
        QJsonObject entry = entries[index].toObject();
        entry[QLatin1String("waku")] = frame;
        entries[index] = entry;
    }
    race[QLatin1String("entries")] = entries;
    races[0] = race;
    meeting[QLatin1String("races")] = races;
    kaisai[0] = meeting;
    day[QLatin1String("raceCard")] = kaisai;
    const QString out = inst.scratch(QStringLiteral("frames.pdf"));
    const auto run = print({inst.dayArchive(QStringLiteral("frames.lzh"), day), QStringLiteral("--pdf"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage page = testsupport::pdfPageImage(out, 1, 50);
    ASSERT_FALSE(page.isNull());
    // The runners' columns meet in the middle of the grid: from the left margin to the caption
    // column of the form (420 twips of margin, 520 of captions, on a sheet of 20636).
    const double middle = (420.0 + (20636 - 420 - 520)) / 2 / 20636 * page.width();
    const std::optional<double> pink = meanXOf(page, QColor(0xF0, 0x70, 0xB0));
    const std::optional<double> red = meanXOf(page, QColor(0xE0, 0x20, 0x20));
    ASSERT_TRUE(pink && red);
    EXPECT_GT(*pink, middle);
    EXPECT_LT(*red, middle);
    for (const QColor other :
         {QColor(0x10, 0x60, 0xD0), QColor(0xFF, 0xD8, 0x00), QColor(0x20, 0x90, 0x30), QColor(0xF0, 0x80, 0x10)})
        EXPECT_FALSE(meanXOf(page, other)) << other.name().toStdString();
}

TEST_F(PrintCommandTest, RaceNumbersPrintThoseRacesOfEveryCourse)
{
    const QList<ExpectedRace> day = demoDay();
    ASSERT_EQ(day.size(), kDemoDayRaces);
    const QString out = inst.scratch(QStringLiteral("races.pdf"));
    const auto run = print(
        {kRaceCard, QStringLiteral("--race"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("--pdf"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(pdfPageCount(out), 6);
    int page = 0;
    for (int course = 0; course < kDemoDayRaces / kRacesPerCourse; ++course) {
        for (const int number : {1, 3}) {
            const ExpectedRace& race = day.at(course * kRacesPerCourse + number - 1);
            ASSERT_EQ(race.number, number);
            expectPageShowsRace(out, ++page, race);
        }
    }
}

// The user's marks of bin/Sirusi.csv print in the row 印 of their race: 中山 11R's runners 1, 3, 5, 7,
// 9 and 11 marked; the other courses' 11R carry none.
TEST_F(PrintCommandTest, MarksOfTheTablePrintInTheirRace)
{
    const QString marks = QStringLiteral("2026121906050511,01,2020100158,◎\r\n2026121906050511,03,2022100160,○\r\n"
                                         "2026121906050511,05,2019100162,▲\r\n2026121906050511,07,2020100164,△\r\n"
                                         "2026121906050511,09,2023100166,☆\r\n2026121906050511,11,2023100168,×\r\n");
    ASSERT_TRUE(testsupport::writeFile(inst.bin(QStringLiteral("Sirusi.csv")), sjis::fromUnicode(marks)));
    const QString out = inst.scratch(QStringLiteral("marks.pdf"));
    const auto run = print({kRaceCard, QStringLiteral("--race"), QStringLiteral("11"), QStringLiteral("--pdf"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(pdfPageCount(out), 3);
    const QString nakayama = pageWords(out, 1);
    for (const char* mark : {"◎", "○", "▲", "△", "☆", "×"})
        EXPECT_EQ(nakayama.count(QString::fromUtf8(mark)), 1) << mark;
    for (int page : {2, 3}) {
        const QString words = pageWords(out, page);
        for (const char* mark : {"◎", "☆", "×"})
            EXPECT_FALSE(words.contains(QString::fromUtf8(mark))) << page << ' ' << mark;
    }
}

// Printing the same races again gives the same forms, pixel for pixel.
TEST_F(PrintCommandTest, TwoPrintsInARowGiveIdenticalForms)
{
    const QString first = inst.scratch(QStringLiteral("first.pdf"));
    const QString second = inst.scratch(QStringLiteral("second.pdf"));
    for (const QString& out : {first, second}) {
        const auto run = print(
            {kRaceCard, QStringLiteral("--race"), QStringLiteral("11"), QStringLiteral("--pdf"), out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    ASSERT_EQ(pdfPageCount(first), 3);
    ASSERT_EQ(pdfPageCount(second), 3);
    for (int page = 1; page <= 3; ++page) {
        const QImage a = testsupport::pdfPageImage(first, page, 100);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a, testsupport::pdfPageImage(second, page, 100)) << "page " << page;
    }
}

// The jobs the default queue of the test server got after `afterId`, once none is active any more.
QList<spooler::JobInfo> jobsAfter(int afterId)
{
    const QDeadlineTimer deadline(120000);
    QList<spooler::JobInfo> jobs;
    while (!deadline.hasExpired()) {
        jobs = spooler::jobs(QStringLiteral("PDF"), spooler::JobSelection::All).value;
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [afterId](const auto& job) { return job.id <= afterId; }),
                   jobs.end());
        if (std::all_of(jobs.begin(), jobs.end(),
                        [](const auto& job) { return job.state >= spooler::JobState::Cancelled; }))
            return jobs;
        QThread::msleep(200);
    }
    return jobs;
}

// The file cups-pdf wrote for a job; empty when none came within a minute.
QString cupsPdfOutput(int id)
{
    const QDir out(qEnvironmentVariable("PERTN_CUPS_PDF_OUT", QDir::home().filePath(QStringLiteral("PDF"))));
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QStringList found = out.entryList({QStringLiteral("*job_%1.pdf").arg(id)}, QDir::Files);
        if (!found.isEmpty())
            return out.filePath(found.front());
        QThread::msleep(200);
    }
    return {};
}

// A printed day is one job of one page for each race: here race 12 of each of the three courses.
TEST_F(PrintCommandTest, RacesOnThePrinterMakeOneJobOfOnePageEach)
{
    const QList<spooler::JobInfo> before = spooler::jobs(QStringLiteral("PDF"), spooler::JobSelection::All).value;
    int lastId = 0;
    for (const spooler::JobInfo& job : before)
        lastId = std::max(lastId, job.id);

    const int races = kDemoDayRaces / kRacesPerCourse;
    const auto run = print({kRaceCard, QStringLiteral("--race"), QStringLiteral("12")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), races);
    // Other tests print on the same queue meanwhile; those that print the program's jobs, named
    // "ぺるたん", take the queue in turn with this one (tests/CMakeLists.txt).
    QList<spooler::JobInfo> jobs = jobsAfter(lastId);
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                              [](const spooler::JobInfo& job) { return job.title != QStringLiteral("ぺるたん"); }),
               jobs.end());
    ASSERT_EQ(jobs.size(), races);
    for (const spooler::JobInfo& job : jobs) {
        EXPECT_EQ(job.state, spooler::JobState::Completed) << "job " << job.id;
        EXPECT_EQ(pdfPageCount(cupsPdfOutput(job.id)), 1) << "job " << job.id;
    }
}

TEST_F(PrintCommandTest, WrongArgumentsGiveTheUsage)
{
    const QString out = inst.scratch(QStringLiteral("bad.pdf"));
    const QList<QStringList> cases{
        {},
        {QStringLiteral("--pdf"), out},
        {kRaceCard, QStringLiteral("--pdf")},
        {kRaceCard, QStringLiteral("--race")},
        {kRaceCard, QStringLiteral("--race"), QStringLiteral("0")},
        {kRaceCard, QStringLiteral("--race"), QStringLiteral("13")},
        {kRaceCard, QStringLiteral("--race"), QStringLiteral("--pdf"), out},
        {kRaceCard, kRaceCard},
        {kRaceCard, QStringLiteral("--copies"), QStringLiteral("2")},
        {kRaceCard, QStringLiteral("--pdf"), out, QStringLiteral("--pdf"), out},
    };
    for (const QStringList& arguments : cases) {
        const auto run = print(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: pertn print"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(PrintCommandTest, MissingArchiveFailsWithAMessage)
{
    const QString missing = inst.scratch(QStringLiteral("none.lzh"));
    const auto run = print({missing, QStringLiteral("--pdf"), inst.scratch(QStringLiteral("none.pdf"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no archive ") + missing)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(inst.scratch(QStringLiteral("none.pdf"))));
}

// A damaged archive ends the command with the archiver's code, once the tables are read: a
// missing table is the one failure named then, and nothing is written.
TEST_F(PrintCommandTest, DamagedArchiveFailsAfterTheTables)
{
    const QString damaged = inst.scratch(QStringLiteral("damaged.lzh"));
    ASSERT_TRUE(writeFile(damaged, readFile(kRaceCard).left(200)));
    const QString out = inst.scratch(QStringLiteral("damaged.pdf"));
    const QString extractFailed = QStringLiteral("解凍に失敗しました Code = ");
    const auto run = print({damaged, QStringLiteral("--pdf"), out});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(extractFailed + QString::number(run.exitCode))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();

    ASSERT_TRUE(QFile::remove(inst.bin(QStringLiteral("BabaSisu.csv"))));
    const auto withoutTables = print({damaged, QStringLiteral("--pdf"), out});
    EXPECT_EQ(withoutTables.exitCode, 1);
    EXPECT_TRUE(withoutTables.err.contains(QStringLiteral("馬場指数ﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。")))
        << withoutTables.err.toStdString();
    EXPECT_FALSE(withoutTables.err.contains(extractFailed)) << withoutTables.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A failing print stops at the first race with the bridge's own message, and writes no PDF.
TEST_F(PrintCommandTest, FirstFailureEndsWithTheBridgesMessage)
{
    ASSERT_TRUE(QFile::remove(inst.bin(QStringLiteral("pertn.mfm"))));
    const QString out = inst.scratch(QStringLiteral("failed.pdf"));
    const auto run = print({kRaceCard, QStringLiteral("--pdf"), out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const QRegularExpressionMatch code = QRegularExpression(QStringLiteral("\\(Code = (-?\\d+)\\)")).match(run.err);
    ASSERT_TRUE(code.hasMatch()) << run.err.toStdString();
    InitRMirelAccessDLL();
    const QString message = CRReport().GetErrorString(code.captured(1).toInt());
    ASSERT_FALSE(message.isEmpty());
    EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(QDir(tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

}  // namespace
