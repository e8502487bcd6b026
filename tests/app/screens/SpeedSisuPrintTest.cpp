/*
 * Clicks the print button of the speed index window and checks the message that follows. The
 * fixture fills a temporary install folder, loads the two figure tables, unpacks a race card
 * archive and loads its races and horses, and a window is then built on these with or without a
 * race selected. Messages go to the scripted user interface, so the tests read them back from
 * m_ui. The cases are no selected race, no reachable print server, and two jobs on a CUPS queue;
 * the last is skipped when CUPS_SERVER is not set.
 */
#include "app/screens/SpeedSisuDlg.h"

#include "app/data/ExtractCommandLine.h"
#include "app/data/HorseFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Jobs.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/unlha32/Unlha32.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The speed index window on the demo day, in an install folder whose bin holds the race form.
class SpeedSisuPrint : public testing::Test {
protected:
    void SetUp() override
    {
        // Both folder strings keep their trailing slash because file names are joined to them by
        // plain concatenation.
        const QString bin = m_dir.filePath(QStringLiteral("bin/"));
        m_tempDir = m_dir.filePath(QStringLiteral("Temp/"));
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(m_tempDir));
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, bin + table));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn.mfm"), bin + QStringLiteral("pertn.mfm")));
        ASSERT_TRUE(m_babaSisu.LoadBabaSisu(bin + QStringLiteral("BabaSisu.csv")));
        ASSERT_TRUE(m_kijyunTime.LoadKijyunTime(bin + QStringLiteral("KijyunTime.csv")));
        // Must run before the two loads below, which read the unpacked files from m_tempDir.
        const unlha32::Extraction extraction = unlha32::extract(
            ExtractCommandLine(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"), m_tempDir));
        ASSERT_EQ(extraction.code, 0);
        ASSERT_TRUE(m_raceCard.LoadRaceCard(m_tempDir + CRaceCardFile::FileName()));
        ASSERT_TRUE(m_horses.LoadHorses(m_tempDir + CHorseFile::FileName()));
    }

    // Shows the window and waits for it, so that the simulated click reaches a visible button. The
    // wait uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<CSpeedSisuDlg> dialog(bool selectRace) const
    {
        auto window = std::make_unique<CSpeedSisuDlg>(m_raceCard, m_horses, FigureTables{m_kijyunTime, m_babaSisu},
                                                      m_tempDir, QStringLiteral("http://m.example.jp/k/"));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The race is the eleventh entry (index 10) under the first child of the first top-level
        // item. The steps are not checked for null, so the sample day must hold at least that many
        // entries.
        if (selectRace)
            window->Tree()->setCurrentItem(window->Tree()->topLevelItem(0)->child(0)->child(10));
        return window;
    }

    void clickPrint(CSpeedSisuDlg& window) const
    {
        QTest::mouseClick(FindControl<QPushButton>(window, CSpeedSisuDlg::IdPrint), Qt::LeftButton);
    }

    // Declared first and so destroyed last: the folder outlasts the members filled from it.
    QTemporaryDir m_dir;
    QString m_tempDir;
    CKijyunTime m_kijyunTime;
    CBabaSisu m_babaSisu;
    CRaceCardFile m_raceCard;
    CHorseFile m_horses;
    ui::ScopedScriptedUi m_ui;
};

TEST_F(SpeedSisuPrint, NothingHappensWithoutASelectedRace)
{
    const auto window = dialog(false);
    // Something is current here, but two levels above the entries that dialog(true) selects from,
    // so the click has no race to print.
    window->Tree()->setCurrentItem(window->Tree()->topLevelItem(0));
    clickPrint(*window);
    EXPECT_TRUE(m_ui->messages().isEmpty());
}

// Without a print server there is no default printer: the bridge's code, with the error icon.
TEST_F(SpeedSisuPrint, FailureShowsTheCode)
{
    // Names a socket that nothing creates, and stays in force until the end of the test, so it
    // covers the click.
    const ScopedCupsEnvironment server("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("none.sock"))));
    const auto window = dialog(true);
    clickPrint(*window);
    ASSERT_EQ(m_ui->messages().size(), 1);
    EXPECT_EQ(m_ui->messages().front().text, QStringLiteral("印刷に失敗しました。(Code = -1001)"));
    EXPECT_EQ(m_ui->messages().front().icon, ui::Icon::Critical);
}

class SpeedSisuPrintOnCups : public SpeedSisuPrint {
protected:
    void SetUp() override
    {
        // Skipping returns before the base SetUp, so no folder is filled and the test body does
        // not run.
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set: no test print server";
        SpeedSisuPrint::SetUp();
    }

    // The program's jobs on the default queue, named after the product: other tests print there
    // meanwhile, and those that print the program's jobs take the queue in turn with this one.
    static QList<spooler::JobInfo> jobs()
    {
        QList<spooler::JobInfo> named = spooler::jobs(QStringLiteral("PDF"), spooler::JobSelection::All).value;
        named.removeIf([](const spooler::JobInfo& job) { return job.title != QStringLiteral("ぺるたん"); });
        return named;
    }
};

// Two prints in a row: each its own job named after the product, each ending in "印刷終了".
TEST_F(SpeedSisuPrintOnCups, PrintsTheSelectedRaceOnTheDefaultPrinter)
{
    // The queue may already hold jobs from earlier runs, so only the growth is checked: 3 jobs
    // before means 5 after.
    const qsizetype before = jobs().size();
    const auto window = dialog(true);
    clickPrint(*window);
    clickPrint(*window);
    ASSERT_EQ(m_ui->messages().size(), 2);
    for (const auto& shown : m_ui->messages()) {
        EXPECT_EQ(shown.text, QStringLiteral("印刷終了"));
        EXPECT_EQ(shown.icon, ui::Icon::Information);
    }
    const QList<spooler::JobInfo> after = jobs();
    ASSERT_EQ(after.size(), before + 2);
    EXPECT_EQ(after.back().title, QStringLiteral("ぺるたん"));
    EXPECT_EQ(after[after.size() - 2].title, QStringLiteral("ぺるたん"));
}

}  // namespace
