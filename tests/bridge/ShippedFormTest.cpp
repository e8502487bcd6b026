#include "bridge/RForm01.h"
#include "bridge/RMirelAccess.h"
#include "bridge/RReport.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/CupsTest.h"
#include "support/PdfTools.h"
#include "tests/bridge/RecordingEngine.h"
#include "tests/bridge/TestForm.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

QByteArray sjisText(const char* utf8)
{
    return sjis::fromUnicode(QString::fromUtf8(utf8));
}

// The longest value the speed index window puts into each field, by the byte cuts of the printed
// race form: 18 bytes of horse name, 6 of jockey, 10 of trainer and owner, 30 of sire and dam, the
// longest coat colour, a four-digit age, 7 digits of prize money, four three-digit counts, and past
// runs of a graded race with the longest grade text; and of our texts, the longest course name, the
// dam's sire in its parentheses, the affiliation word and its 24 bytes, a rest of three digits.
CRForm01 longestRace(int runners, const char* figure)
{
    CRForm01 record;
    record.SetDate(sjisText("2026年12回阪神12日(12月31日)"));
    record.SetRaceNumber(12);
    record.SetHondai(sjisText("第123回　") + QByteArray(60, 'N') + sjisText("(J・GＩ)"));
    record.SetJyoken(sjisText("サラ系障害４歳以上　オープン　") + sjisText("芝→ダート右外") + "3900m "
                     + sjisText("　馬齢・牝馬限定"));
    record.SetStartTime(sjisText("発走：15:40"));
    record.SetKaime(QByteArray(" 3 - 12 ,  3 -  7 ,  7 - 12 ,  1 -  3 ,  3 - 15 ,  1 - 12\n")
                    + " 7 - 15 , 12 - 15 ,  1 -  7 ,  1 - 15");
    record.SetTosu(runners);
    record.SetRaceText(RaceText::JyoName, sjisText("名古屋"));
    for (int i = 0; i < runners; ++i) {
        for (int k = 0; k < CRUma::kKakoCount; ++k) {
            record.SetKakoDate(i, k, sjisText("12･31ジャJ・GＩ") + "12345");
            record.SetKakoJyo(i, k, sjisText("名3600障 竹光57.5"));
            record.SetKakoTyaku(i, k, sjisText("－"));
            record.SetKakoTime(i, k, sjisText("競走"));
            record.SetKakoSisu(i, k, figure);
            const std::pair<KakoText, const char*> texts[] = {
                {KakoText::Day, "26.12.31"}, {KakoText::Course, "名古屋12R"},   {KakoText::Class, "ｼﾞｬﾝﾌﾟJ・GＩ"},
                {KakoText::Kyori, "障3900"}, {KakoText::Baba, "稍重"},          {KakoText::Tosu, "18頭"},
                {KakoText::Ninki, "18人"},   {KakoText::Jockey, "竹光騎 57.5"}, {KakoText::Soha, "4.59.9"},
                {KakoText::Agari, "99.9"}};
            for (const auto& [field, value] : texts)
                record.SetKakoText(field, i, k, sjisText(value));
        }
        record.SetUmaText(UmaText::Waku, i, QByteArray::number(i % 8 + 1));
        record.SetUmaText(UmaText::HahaTiti, i, sjisText("（ノーザンダンサーサンデーサイレ）"));
        record.SetUmaText(UmaText::Syozoku, i, sjisText("外国") + QByteArray(24, 'S'));
        record.SetUmaText(UmaText::Kankaku, i, sjisText("中520週"));
        record.SetUmaText(UmaText::Norikae, i, sjisText("替"));
        record.SetUmaName(i, sjisText("アイウエオカキクケ"));
        record.SetKinryo(i, "57.5");
        record.SetJockyName(i, sjisText("竹光騎"));
        record.SetTrainerName(i, sjisText("池江泰寿師"));
        record.SetBanusiName(i, sjisText("サンデーレ"));
        record.SetTiti(i, sjisText("ディープインパクトキングカメハ"));
        record.SetHaha(i, sjisText("ウインドインハーヘアサンデーサ"));
        record.SetKeiro(i, sjisText("栃栗毛"));
        record.SetSeirei(i, sjisText("セン2026"));
        record.SetHonsyokin(i, "1234567");
        record.SetTyakukaisu(i, "999-999-999-999");
        record.SetTyosei(i, figure);
        record.SetHyoka(i, sjisText("Ａ"));
    }
    return record;
}

struct ShippedCase {
    int runners;
    const char* figure;  // its rank picks the variant of the ranked names
};

std::vector<ShippedCase> everyPageAndRank()
{
    std::vector<ShippedCase> cases;
    for (int runners = 1; runners <= CRForm01::kUmaCount; ++runners)
        for (const char* figure : {"-12345", "85", "95", "105"})
            cases.push_back({runners, figure});
    return cases;
}

class ShippedForm : public CupsTest, public ::testing::WithParamInterface<ShippedCase> {
protected:
    static void SetUpTestSuite()
    {
        InitRMirelAccessDLL();
        RMirelAccessSetEngineLibrary(QStringLiteral(RECORDING_ENGINE_LIBRARY));
    }
};

// Every page holds every name with each rank variant and frame, and every field takes the longest
// value: the printer turns truncation off, so a field too short would give -72 and print empty.
TEST_P(ShippedForm, EveryFieldTakesItsLongestValue)
{
    QTemporaryDir out;
    CRReport report;
    report.SetInstallDir(QStringLiteral(PERTN_STAGE_BIN));
    report.SetOutputFile(out.filePath(QStringLiteral("race.pdf")));
    CRForm01 record = longestRace(GetParam().runners, GetParam().figure);
    clearRecordedEngineCalls();
    ASSERT_EQ(report.Print(QStringLiteral("pertn.mfm"), &record, 0), 0);
    int written = 0;
    for (const RecordedCall& call : recordedEngineCalls()) {
        if (call.name != QLatin1String("mlSetFieldText"))
            continue;
        ++written;
        const QString name = call.arguments.value(0);
        EXPECT_EQ(call.result, testform::shippedFormLeavesOut(name) ? -70 : 0) << name.toStdString();
    }
    // The headings and the course; each runner's 13 texts, 25 of its past runs, its frame's block
    // and number, 4 more texts of ours and 10 of each past run.
    EXPECT_EQ(written, 6 + 1 + GetParam().runners * (13 + 25 + 2 + 4 + 50));
    EXPECT_EQ(testsupport::pdfPageCount(out.filePath(QStringLiteral("race.pdf"))), 1);
    // The runners' grid below the heading reaches across the sheet and down to its margin (420
    // twips a side) at any field size.
    const QImage page = testsupport::pdfPageImage(out.filePath(QStringLiteral("race.pdf")), 1, 40);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(testsupport::gridFillsSheet(page));
}

INSTANTIATE_TEST_SUITE_P(Pages, ShippedForm, ::testing::ValuesIn(everyPageAndRank()),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) {
                             return "Runners" + std::to_string(info.param.runners) + "Rank"
                                 + std::to_string(info.index % 4);
                         });

}  // namespace
