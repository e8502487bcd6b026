#include "bridge/RForm01.h"
#include "bridge/RMirelAccess.h"
#include "bridge/RReport.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Jobs.h"
#include "support/CaseName.h"
#include "support/PdfTools.h"
#include "tests/bridge/RecordingEngine.h"
#include "tests/bridge/TestForm.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using FieldWrite = std::pair<QString, QString>;

// A record of `runners` runners with every text set, each naming its place ("U3" the horse of
// runner index 2, "D31" the date of its run k = 0).
CRForm01 fullRace(int runners)
{
    CRForm01 record;
    record.SetDate(sjis::fromUnicode(QStringLiteral("2026年5回東京8日(12月18日)")));
    record.SetRaceNumber(11);
    record.SetHondai("HONDAI");
    record.SetJyoken("JYOKEN");
    record.SetStartTime("START");
    record.SetKaime("KAIME");
    record.SetTosu(runners);
    for (int i = 0; i < runners; ++i) {
        // Setters count from 0 but the texts from 1, like the field names: i = 0 with k = 4 gives
        // "15", and i = 9 with k = 0 gives "101".
        const QByteArray n = QByteArray::number(i + 1);
        for (int k = 0; k < CRUma::kKakoCount; ++k) {
            const QByteArray nk = n + QByteArray::number(k + 1);
            record.SetKakoDate(i, k, "D" + nk);
            record.SetKakoJyo(i, k, "J" + nk);
            record.SetKakoTyaku(i, k, "T" + nk);
            record.SetKakoTime(i, k, "M" + nk);
            // This 50 and the 70 for Tyosei below are under 80, so by default the field names
            // carry no rank letter; tests that want one set their own figures.
            record.SetKakoSisu(i, k, "50");
        }
        record.SetUmaName(i, "U" + n);
        record.SetKinryo(i, "55");
        record.SetJockyName(i, "K" + n);
        record.SetTrainerName(i, "TR" + n);
        record.SetBanusiName(i, "BA" + n);
        record.SetTiti(i, "TI" + n);
        record.SetHaha(i, "HA" + n);
        record.SetKeiro(i, "KE" + n);
        record.SetSeirei(i, "SE" + n);
        record.SetHonsyokin(i, "1000");
        record.SetTyakukaisu(i, "0-0-0-1");
        record.SetTyosei(i, "70");
        record.SetHyoka(i, "A");
    }
    return record;
}

class ReportPrinter : public CupsTest {
protected:
    static void SetUpTestSuite()
    {
        InitRMirelAccessDLL();
        // Must come before the first print, since the tests read their results from the calls this
        // library notes.
        RMirelAccessSetEngineLibrary(QStringLiteral(RECORDING_ENGINE_LIBRARY));
        s_forms = std::make_unique<QTemporaryDir>();
        // race.mfm serves up to 12 runners and short.mfm up to 11, so a race of 12 fits the first
        // and fails on the second. nokaime.mfm lacks the field Kaime on the page for three
        // runners.
        ASSERT_TRUE(testform::write(s_forms->path(), QStringLiteral("race.mfm"), 12));
        ASSERT_TRUE(testform::write(s_forms->path(), QStringLiteral("short.mfm"), 11));
        ASSERT_TRUE(testform::write(s_forms->path(), QStringLiteral("nokaime.mfm"), 3, QStringLiteral("Kaime")));
    }
    // Removes the folder of forms while the program is still running, not during the destruction
    // of statics.
    static void TearDownTestSuite() { s_forms.reset(); }

    void SetUp() override
    {
        CupsTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before the report is prepared.
        if (IsSkipped())
            return;
        m_report.SetInstallDir(s_forms->path());
        m_report.SetOutputFile(pdf());
        // The list belongs to the process, so calls of an earlier test would otherwise still be in
        // it for tests that do not go through print.
        clearRecordedEngineCalls();
    }

    QString pdf() const { return m_out.filePath(QStringLiteral("race.pdf")); }

    // The record is taken by value, so Print works on a copy and the caller's record stays as it
    // was.
    int print(CRForm01 record, const QString& form = QStringLiteral("race.mfm"))
    {
        clearRecordedEngineCalls();
        return m_report.Print(form, &record, 0);
    }

    static QStringList callNames()
    {
        QStringList names;
        for (const RecordedCall& call : recordedEngineCalls())
            names << call.name;
        return names;
    }

    static QList<FieldWrite> fieldWrites()
    {
        QList<FieldWrite> writes;
        // Relies on the order in which the recorder notes mlSetFieldText: name first, value
        // second. Failed writes are included, since the result is not looked at.
        for (const RecordedCall& call : recordedEngineCalls())
            if (call.name == QLatin1String("mlSetFieldText"))
                writes.append({call.arguments.value(0), call.arguments.value(1)});
        return writes;
    }

    static QStringList writtenNames()
    {
        QStringList names;
        for (const FieldWrite& write : fieldWrites())
            names << write.first;
        return names;
    }

    // Without a match the returned entry has an empty name and no arguments; value() on it then
    // gives an empty text, so a missing call shows as a failed comparison and not as an index out
    // of range.
    static RecordedCall firstCall(const QString& name)
    {
        for (const RecordedCall& call : recordedEngineCalls())
            if (call.name == name)
                return call;
        return {};
    }

    CRReport m_report;
    QTemporaryDir m_out;
    static std::unique_ptr<QTemporaryDir> s_forms;
};

std::unique_ptr<QTemporaryDir> ReportPrinter::s_forms;

// The whole call sequence of a print that succeeds, in the order the printer makes it.
TEST_F(ReportPrinter, PrintsOnePageInTheOrderOfItsSteps)
{
    m_report.SetOutputFile({});
    ASSERT_EQ(print(fullRace(2)), 0);
    QStringList names = callNames();
    names.removeAll(QStringLiteral("mlSetFieldText"));
    EXPECT_EQ(names,
              (QStringList{"mlCreate", "mlSetForm", "mlGetLong", "mlGetLong", "mlSetDevMode", "mlStartDoc", "mlSetLong",
                           "mlSetLong", "mlSetString", "mlDrawForm", "mlEndPage", "mlEndDoc", "mlClose"}));
    const QList<RecordedCall> calls = recordedEngineCalls();
    EXPECT_EQ(calls[0].arguments.value(0), QStringLiteral("2"));  // a printer instance
    EXPECT_EQ(calls[1].arguments,
              (QStringList{QDir(s_forms->path()).filePath(QStringLiteral("race.mfm")), "2", "", "100", "0", "0"}));
    EXPECT_EQ(calls[2].arguments, QStringList{"1"});
    EXPECT_EQ(calls[3].arguments, QStringList{"2"});
    EXPECT_EQ(calls[4].arguments,
              (QStringList{"1", "", QStringLiteral("%1,%2,,,,1").arg(calls[2].result).arg(calls[3].result)}));
    EXPECT_EQ(calls[5].arguments, (QStringList{QStringLiteral("ぺるたん"), ""}));
    EXPECT_EQ(firstCall(QStringLiteral("mlSetString")).arguments, (QStringList{"3", ""}));

    // Headings, then each runner item for every runner, then each past-run item.
    const QStringList written = writtenNames();
    ASSERT_GE(written.size(), 12);
    EXPECT_EQ(written.mid(0, 10),
              (QStringList{"Date", "RaceNumber", "Hondai", "Jyoken", "StartTime", "Kaime", "UmaName1", "UmaName2",
                           "Kinryo1", "Kinryo2"}));
    EXPECT_EQ(written.mid(written.indexOf(QStringLiteral("KakoDate11")), 6),
              (QStringList{"KakoDate11", "KakoDate12", "KakoDate13", "KakoDate14", "KakoDate15", "KakoDate21"}));
    EXPECT_EQ(written.size(), 6 + 2 * 13 + 2 * 25);
}

// The engine draws on the printer context the bridge made, and the bridge releases it after.
TEST_F(ReportPrinter, ReleasesThePrinterContextItCreated)
{
    ASSERT_EQ(print(fullRace(1)), 0);
    const RecordedCall create = firstCall(QStringLiteral("mlCreate"));
    // The printer context is the third argument noted for mlCreate. It has to be above 0 first,
    // because a missing call would read as 0 and a failed lookup of that would prove nothing.
    const int printerDC = create.arguments.value(2).toInt();
    EXPECT_GT(printerDC, 0);
    EXPECT_EQ(gdi::contexts::find(printerDC), nullptr);
}

TEST_F(ReportPrinter, TwelveRunnersPrintPageTwelve)
{
    ASSERT_EQ(print(fullRace(12)), 0);
    EXPECT_EQ(firstCall(QStringLiteral("mlSetForm")).arguments.value(1), QStringLiteral("12"));
    EXPECT_EQ(testsupport::pdfPageCount(pdf()), 1);
    const QString text = testsupport::pdfText(pdf(), 1);
    // The texts come from the first and the last runner, the last runner's fifth run ("D125") and
    // two headings, so both ends of the page are covered.
    for (const char* value : {"U1", "U12", "K12", "D125", "HONDAI", "KAIME"})
        EXPECT_TRUE(text.contains(QLatin1String(value))) << value;
}

// The test form sets every field at size 50 in ＭＳ ゴシック, which IPAGothic stands in for: the
// printed text is 5.0 points high, the em of the face, not its taller cell.
TEST_F(ReportPrinter, TextOfSizeFiftyPrintsAtFivePoints)
{
    ASSERT_EQ(print(fullRace(2)), 0);
    const QList<testsupport::PdfSpan> spans = testsupport::pdfSpans(pdf(), 1);
    int measured = 0;
    for (const testsupport::PdfSpan& span : spans) {
        if (!span.text.contains(QLatin1String("U1")) && !span.text.contains(QLatin1String("D11")))
            continue;
        ++measured;
        EXPECT_NEAR(span.size, 5.0, 0.1) << span.text.toStdString();
    }
    EXPECT_GE(measured, 2);
}

// A form without the page fails in mlSetForm, and the instance is closed before the code returns.
TEST_F(ReportPrinter, MissingPageGivesItsCodeAfterClose)
{
    EXPECT_EQ(print(fullRace(12), QStringLiteral("short.mfm")), -21);
    // No document had been started at that point, so neither mlEndPage nor mlEndDoc appears
    // between the failure and the close.
    EXPECT_EQ(callNames(), (QStringList{"mlCreate", "mlSetForm", "mlClose"}));
}

// A form needs only the fields it shows: a name the page lacks is left out and the page prints.
TEST_F(ReportPrinter, MissingFieldIsLeftOutAndThePagePrints)
{
    EXPECT_EQ(print(fullRace(3), QStringLiteral("nokaime.mfm")), 0);
    const RecordedCall kaime = [] {
        for (const RecordedCall& call : recordedEngineCalls())
            if (call.name == QLatin1String("mlSetFieldText") && call.arguments.value(0) == QLatin1String("Kaime"))
                return call;
        return RecordedCall{};
    }();
    EXPECT_EQ(kaime.result, -70);
    EXPECT_TRUE(callNames().contains(QStringLiteral("mlDrawForm")));
    EXPECT_EQ(writtenNames().size(), 6 + 3 * 13 + 3 * 25);
    EXPECT_TRUE(testsupport::pdfText(pdf(), 1).contains(QLatin1String("U3")));
}

// An empty text leaves that runner's field empty and no other: the owner of runner 2 blank, the
// names of runners 7 and 8 blank.
TEST_F(ReportPrinter, EmptyTextSkipsThatRunnerOnly)
{
    CRForm01 record = fullRace(8);
    record.SetBanusiName(1, "");
    record.SetUmaName(6, "");
    record.SetSeirei(0, "");
    ASSERT_EQ(print(record), 0);
    const QStringList written = writtenNames();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(written.contains(QStringLiteral("BanusiName%1").arg(n)), n != 2) << n;
        EXPECT_EQ(written.contains(QStringLiteral("UmaName%1").arg(n)), n != 7) << n;
        EXPECT_EQ(written.contains(QStringLiteral("Seirei%1").arg(n)), n != 1) << n;
    }
    const QString text = testsupport::pdfText(pdf(), 1);
    for (const char* value : {"BA1", "BA3", "BA8", "U8", "SE2"})
        EXPECT_TRUE(text.contains(QLatin1String(value))) << value;
}

// Our texts follow the form's own, each in the field of its name; a frame goes to the variant
// of its colour, the frame's number on a block (an open one for frame 1).
TEST_F(ReportPrinter, OurTextsGoToTheirFieldsAndFramesToTheirColours)
{
    CRForm01 record = fullRace(3);
    record.SetRaceText(RaceText::JyoName, sjis::fromUnicode(QStringLiteral("中山")));
    record.SetUmaText(UmaText::Waku, 0, "8");
    record.SetUmaText(UmaText::Waku, 1, "1");
    record.SetUmaText(UmaText::Waku, 2, "9");
    record.SetUmaText(UmaText::Kankaku, 2, "K3");
    record.SetKakoText(KakoText::Soha, 1, 4, "1.48.1");
    ASSERT_EQ(print(record), 0);
    const QList<FieldWrite> writes = fieldWrites();
    for (const FieldWrite& write :
         {FieldWrite("JyoName", QStringLiteral("中山")), FieldWrite("WakuBox1F8", QStringLiteral("■")),
          FieldWrite("Waku1F8", "8"), FieldWrite("WakuBox2F1", QStringLiteral("□")), FieldWrite("Waku2F1", "1"),
          FieldWrite("Kankaku3", "K3"), FieldWrite("KakoSoha25", "1.48.1")})
        EXPECT_TRUE(writes.contains(write)) << write.first.toStdString();
    // No frame 9, and no text where none was set.
    const QStringList written = writtenNames();
    EXPECT_FALSE(written.filter(QStringLiteral("Waku3")).size());
    EXPECT_FALSE(written.contains(QStringLiteral("KakoSoha11")));
    EXPECT_EQ(written.size(), 6 + 3 * 13 + 3 * 25 + 7);
}

TEST_F(ReportPrinter, EmptyPrizeIsWrittenAsZeroAndEmptyEvaluationIsSkipped)
{
    CRForm01 record = fullRace(3);
    // Index 1 is runner 2, hence "Honsyokin2" below. The prize gets a "0" in place of its empty
    // text, while the evaluation of runner 1 gets no write at all, and the runners after it still
    // get theirs.
    record.SetHonsyokin(1, "");
    record.SetHyoka(0, "");
    ASSERT_EQ(print(record), 0);
    EXPECT_TRUE(fieldWrites().contains(FieldWrite("Honsyokin2", "0")));
    const QStringList written = writtenNames();
    EXPECT_FALSE(written.contains(QStringLiteral("Hyoka1")));
    EXPECT_TRUE(written.contains(QStringLiteral("Hyoka2")));
    EXPECT_TRUE(written.contains(QStringLiteral("Hyoka3")));
}

// One figure goes into two items of the same print, and each row names the field that must receive
// it in both: "85" goes to "Tyosei1G" and "KakoSisu32G", where 32 is runner 3, run 2.
struct RankCase {
    const char* text;
    const char* tyoseiName;  // for runner index 0
    const char* sisuName;  // for runner index 2, past-run index 1
};

// 100 and up R, 90 to 99 B, 80 to 89 G, below 80 and a text without a number none.
const RankCase kRanks[] = {
    {"100", "Tyosei1R", "KakoSisu32R"}, {"90", "Tyosei1B", "KakoSisu32B"},  {"99", "Tyosei1B", "KakoSisu32B"},
    {"80", "Tyosei1G", "KakoSisu32G"},  {"85", "Tyosei1G", "KakoSisu32G"},  {"79", "Tyosei1", "KakoSisu32"},
    {"A", "Tyosei1", "KakoSisu32"},     {" 93", "Tyosei1B", "KakoSisu32B"}, {"-95", "Tyosei1", "KakoSisu32"},
};

// Inherits the fixture's forms and setup, so each row of the table makes a print of its own.
class RankLetters : public ReportPrinter, public ::testing::WithParamInterface<RankCase> { };

TEST_P(RankLetters, FigureChoosesTheFieldName)
{
    CRForm01 record = fullRace(3);
    record.SetTyosei(0, GetParam().text);
    record.SetKakoSisu(2, 1, GetParam().text);
    ASSERT_EQ(print(record), 0);
    const QList<FieldWrite> writes = fieldWrites();
    // The value must arrive unchanged, whatever was read from it to choose the name: " 93" picks
    // the letter B and is still written with its leading space.
    EXPECT_TRUE(writes.contains(FieldWrite(GetParam().tyoseiName, GetParam().text)));
    EXPECT_TRUE(writes.contains(FieldWrite(GetParam().sisuName, GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Table, RankLetters, ::testing::ValuesIn(kRanks), [](const auto& info) {
    return testsupport::caseName(std::string("figure ") + info.param.text);
});

// An empty date ends that runner's dates only; its figures are written where present.
TEST_F(ReportPrinter, EmptyDateStopsTheDatesButNotTheFigures)
{
    CRForm01 record = fullRace(2);
    record.SetKakoDate(0, 0, "");
    // An empty figure leaves out its own field only: KakoSisu12 is missing, but KakoSisu13 after
    // it is written. Dates behave otherwise, as the first one being empty drops all five of the
    // runner.
    record.SetKakoSisu(0, 1, "");
    ASSERT_EQ(print(record), 0);
    const QStringList written = writtenNames();
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(written.contains(QStringLiteral("KakoDate1%1").arg(k))) << k;
    EXPECT_TRUE(written.contains(QStringLiteral("KakoDate21")));
    EXPECT_TRUE(written.contains(QStringLiteral("KakoJyo11")));
    EXPECT_TRUE(written.contains(QStringLiteral("KakoSisu11")));
    EXPECT_FALSE(written.contains(QStringLiteral("KakoSisu12")));
    EXPECT_TRUE(written.contains(QStringLiteral("KakoSisu13")));
}

// The numbers of the names follow one another: runner 10's first run, runner 1's fifth.
TEST_F(ReportPrinter, PastRunNamesJoinRunnerAndRunNumbers)
{
    ASSERT_EQ(print(fullRace(10)), 0);
    const QList<FieldWrite> writes = fieldWrites();
    // No separator stands between the numbers, so "101" reads as runner 10, run 1, and "15" as
    // runner 1, run 5.
    EXPECT_TRUE(writes.contains(FieldWrite("KakoDate101", "D101")));
    EXPECT_TRUE(writes.contains(FieldWrite("KakoDate15", "D15")));
}

// A value past the 1023 bytes of the buffer is cut there, never inside a double-byte character.
TEST_F(ReportPrinter, LongValueIsCutWithoutSplittingACharacter)
{
    CRForm01 record = fullRace(1);
    // The character takes two bytes in CP932, which makes 1024 in all. Cutting at 1023 would keep
    // only its first half, so the whole character goes and 1022 bytes remain. The second value is
    // single-byte throughout and keeps the full 1023.
    record.SetHondai(QByteArray(1022, 'x') + sjis::fromUnicode(QStringLiteral("あ")));
    record.SetJyoken(QByteArray(1023, 'y') + "z");
    ASSERT_EQ(print(record), 0);
    const QList<FieldWrite> writes = fieldWrites();
    EXPECT_TRUE(writes.contains(FieldWrite("Hondai", QString(1022, QLatin1Char('x')))));
    EXPECT_TRUE(writes.contains(FieldWrite("Jyoken", QString(1023, QLatin1Char('y')))));
}

TEST_F(ReportPrinter, NoRecordGivesItsCode)
{
    // Derives from the base but is not a CRForm01, so it is refused with the same code as a null
    // pointer, and before the engine is asked for anything.
    class OtherRecord : public CRDBase { };
    OtherRecord other;
    EXPECT_EQ(m_report.Print(QStringLiteral("race.mfm"), nullptr, 0), CRReport::kNoRecord);
    EXPECT_EQ(m_report.Print(QStringLiteral("race.mfm"), &other, 0), CRReport::kNoRecord);
    EXPECT_TRUE(recordedEngineCalls().isEmpty());
}

// Without a print server the printer fails before the engine is asked, and says why; a file needs
// neither server nor printer: its page takes the form's paper, and no printer is chosen.
TEST_F(ReportPrinter, NoPrintServerGivesNoDefaultPrinterButAFileIsWritten)
{
    const ScopedCupsEnvironment server("CUPS_SERVER", QFile::encodeName(m_out.filePath(QStringLiteral("none.sock"))));
    m_report.SetOutputFile({});
    EXPECT_EQ(print(fullRace(1)), CRReport::kNoDefaultPrinter);
    EXPECT_TRUE(recordedEngineCalls().isEmpty());
    EXPECT_TRUE(m_report.GetLastCause().contains(QStringLiteral("印刷サービス(CUPS)に接続できません")))
        << m_report.GetLastCause().toStdString();

    m_report.SetOutputFile(pdf());
    ASSERT_EQ(print(fullRace(1)), 0);
    EXPECT_TRUE(m_report.GetLastCause().isEmpty());
    QStringList names = callNames();
    names.removeAll(QStringLiteral("mlSetFieldText"));
    // Orientation and paper, then the paper's size for the file's page.
    EXPECT_EQ(names.mid(0, 7),
              (QStringList{"mlCreate", "mlSetForm", "mlGetLong", "mlGetLong", "mlGetLong", "mlGetLong", "mlStartDoc"}));
    EXPECT_EQ(testsupport::pdfPageCount(pdf()), 1);
}

// Several records make the pages of one document: each on the page of its runner count, the
// printer set up once, from the first.
TEST_F(ReportPrinter, PrintAllPrintsEachRecordAsAPageOfOneDocument)
{
    const CRForm01 first = fullRace(3);
    const CRForm01 second = fullRace(12);
    QList<qsizetype> drawn;
    clearRecordedEngineCalls();
    ASSERT_EQ(m_report.PrintAll(QStringLiteral("race.mfm"), {&first, &second}, 0,
                                [&](qsizetype page) { drawn.append(page); }),
              0);
    EXPECT_EQ(drawn, (QList<qsizetype>{0, 1}));
    QStringList names = callNames();
    names.removeAll(QStringLiteral("mlSetFieldText"));
    EXPECT_EQ(names, (QStringList{"mlCreate",    "mlSetForm",  "mlGetLong", "mlGetLong", "mlGetLong",
                                  "mlGetLong",   "mlStartDoc", "mlSetLong", "mlSetLong", "mlSetString",
                                  "mlDrawForm",  "mlEndPage",  "mlSetForm", "mlSetLong", "mlSetLong",
                                  "mlSetString", "mlDrawForm", "mlEndPage", "mlEndDoc",  "mlClose"}));
    QStringList pages;
    for (const RecordedCall& call : recordedEngineCalls())
        if (call.name == QLatin1String("mlSetForm"))
            pages << call.arguments.value(1);
    EXPECT_EQ(pages, (QStringList{"3", "12"}));
    ASSERT_EQ(testsupport::pdfPageCount(pdf()), 2);
    EXPECT_TRUE(testsupport::pdfText(pdf(), 1).contains(QLatin1String("U3")));
    EXPECT_FALSE(testsupport::pdfText(pdf(), 1).contains(QLatin1String("U4")));
    EXPECT_TRUE(testsupport::pdfText(pdf(), 2).contains(QLatin1String("U12")));
}

// A page that fails ends the document: nothing is written, and the pages before it were drawn.
TEST_F(ReportPrinter, PrintAllStopsAtTheFirstFailureAndWritesNothing)
{
    const CRForm01 fits = fullRace(3);
    // Thirteen runners ask for page 13, one more than the form has, which gives -21 after the
    // first page is done.
    const CRForm01 tooMany = fullRace(13);
    class OtherRecord : public CRDBase { };
    const OtherRecord other;
    qsizetype drawn = 0;
    EXPECT_EQ(m_report.PrintAll(QStringLiteral("race.mfm"), {&fits, &tooMany, &fits}, 0,
                                [&](qsizetype page) { drawn = page + 1; }),
              -21);
    // The callback stores the page index plus 1, so 1 means that page 0 alone was reported; the
    // third record is never reached although it would fit.
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(callNames().last(), QStringLiteral("mlClose"));
    EXPECT_FALSE(QFile::exists(pdf()));

    // The failed print above left its calls in the list, and the last check needs to see none from
    // the two prints that follow.
    clearRecordedEngineCalls();
    EXPECT_EQ(m_report.PrintAll(QStringLiteral("race.mfm"), {}, 0), CRReport::kNoRecord);
    // The first record could be printed, yet no engine call is made: the whole list is checked
    // before printing starts.
    EXPECT_EQ(m_report.PrintAll(QStringLiteral("race.mfm"), {&fits, &other}, 0), CRReport::kNoRecord);
    EXPECT_TRUE(recordedEngineCalls().isEmpty());
}

// Through the printer's own queue, as the program prints: one more job, named after the product.
TEST_F(ReportPrinter, WithoutOutputFilePrintsOnTheDefaultPrinter)
{
    const auto ids = [] {
        QList<int> found;
        const spooler::Result<QList<spooler::JobInfo>> all = spooler::jobs(queue(), spooler::JobSelection::All);
        for (const spooler::JobInfo& job : all.value)
            found << job.id;
        return found;
    };
    // Has to be read before the print, because the new job is found as the one whose id is not in
    // this list.
    const QList<int> before = ids();
    // Undoes the path given in SetUp; with an empty one mlStartDoc gets "" as its output and no
    // PDF is written.
    m_report.SetOutputFile({});
    ASSERT_EQ(print(fullRace(1)), 0);
    EXPECT_EQ(firstCall(QStringLiteral("mlStartDoc")).arguments, (QStringList{QStringLiteral("ぺるたん"), ""}));
    EXPECT_FALSE(QFile::exists(pdf()));

    const spooler::Result<QList<spooler::JobInfo>> after = spooler::jobs(queue(), spooler::JobSelection::All);
    ASSERT_TRUE(after.ok());
    QList<spooler::JobInfo> added;
    // Comparing ids and not counts keeps jobs left in the queue by other tests out of the result
    // and does not depend on the order of the list.
    for (const spooler::JobInfo& job : after.value)
        if (!before.contains(job.id))
            added << job;
    // Ends the test unless there is exactly one new job, since front() on an empty list is not
    // allowed.
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.front().title, QStringLiteral("ぺるたん"));
}

}  // namespace
