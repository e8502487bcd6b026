/*
 * Extracts the demo day's archive, evaluates each of its races, fills a form record from the
 * result and prints it to a PDF through the report class. The engine library is replaced by the
 * recording one, so the test can look at the result of each field text the bridge sent, not only
 * at the result of the whole print. Fixture setup must succeed first, as the test body relies on
 * the loaded stores and tables.
 */
#include "app/data/ExtractCommandLine.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "app/raceform/RaceForm.h"
#include "bridge/RForm01.h"
#include "bridge/RMirelAccess.h"
#include "bridge/RReport.h"
#include "platform/spooler/CupsTest.h"
#include "platform/unlha32/Unlha32.h"
#include "tests/bridge/RecordingEngine.h"
#include "tests/bridge/TestForm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every race of the demo day, filled as the speed index window fills it, prints on the shipped
// form with every value whole: no field too short (-72), none missing (-70) but the form's own
// past-run texts that ours stand in for.
class DemoDayForms : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before going on.
        if (IsSkipped())
            return;
        InitRMirelAccessDLL();
        // Chosen before the first print, so that the calls of all races go through the recorder.
        RMirelAccessSetEngineLibrary(QStringLiteral(RECORDING_ENGINE_LIBRARY));
        const QString temp = m_dir.path() + QLatin1Char('/');
        const unlha32::Extraction extraction = unlha32::extract(
            extractCommandLine(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"), temp));
        // A fatal failure in SetUp keeps the test body from running on empty stores.
        ASSERT_EQ(extraction.code, 0);
        ASSERT_TRUE(m_raceCard.LoadRaceCard(temp + CRaceCardFile::fileName()));
        ASSERT_TRUE(m_horses.LoadHorses(temp + CHorseFile::fileName()));
        ASSERT_TRUE(m_kijyunTime.LoadKijyunTime(QStringLiteral(PERTN_SOURCE_DIR "/forms/KijyunTime.csv")));
        ASSERT_TRUE(m_babaSisu.LoadBabaSisu(QStringLiteral(PERTN_SOURCE_DIR "/forms/BabaSisu.csv")));
    }

    QTemporaryDir m_dir;
    CRaceCardFile m_raceCard;
    CHorseFile m_horses;
    CKijyunTime m_kijyunTime;
    CBabaSisu m_babaSisu;
};

TEST_F(DemoDayForms, EveryRacePrintsEveryValueWhole)
{
    CRReport report;
    report.SetInstallDir(QStringLiteral(PERTN_STAGE_BIN));
    int races = 0;
    for (qsizetype c = 0; c < m_raceCard.getKaisaiCount(); ++c) {
        const CKaisai& kaisai = m_raceCard.getKaisai(c);
        // The race number runs on across the meetings, which gives each PDF a name of its own,
        // from race0.pdf on.
        for (qsizetype r = 0; r < kaisai.getRaceCount(); ++r, ++races) {
            const CRace& race = kaisai.getRace(r);
            const RaceEvaluation evaluation = EvaluateRace(kaisai, race, m_horses, {m_kijyunTime, m_babaSisu},
                                                           GradingRule::Screen);
            CRForm01 record;
            fillRaceForm(record, kaisai, race, evaluation, raceFormListRows(evaluation), evaluation.kaime);
            report.SetOutputFile(m_dir.filePath(QStringLiteral("race%1.pdf").arg(races)));
            // Leaves only the calls of this race in the list checked below.
            clearRecordedEngineCalls();
            ASSERT_EQ(report.Print(QStringLiteral("pertn.mfm"), &record, 0), 0) << "race " << races;
            for (const RecordedCall& call : recordedEngineCalls()) {
                if (call.name == QLatin1String("mlSetFieldText")) {
                    // Argument 0 is the field name, as the recorder leaves out the instance
                    // handle. A name the shipped form lacks must give exactly -70, and any other
                    // 0, so a field that unexpectedly exists fails too.
                    EXPECT_EQ(call.result, testform::shippedFormLeavesOut(call.arguments.value(0)) ? -70 : 0)
                        << "race " << races << " " << call.arguments.join(QLatin1Char('=')).toStdString();
                }
            }
        }
    }
    // Guards against passing with no or too few races, since the checks above run only for races
    // that were found.
    EXPECT_EQ(races, 36);
}

}  // namespace
