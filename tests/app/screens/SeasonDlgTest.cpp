#include "app/screens/SeasonDlg.h"

#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/SirusiTable.h"
#include "app/render/GraphView.h"
#include "app/screens/ControlId.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kRaceCard = QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh");
const QString kResults = QStringLiteral(PERTN_SOURCE_DIR "/samples/Seiseki/SEI20261219.lzh");
const QString kEngineFolder = QStringLiteral(PERTN_STAGE_DIR "/bin");

// The demo day twice, a week apart, and a day without results.
class SeasonDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Race"))
                    && QDir(dir.path()).mkpath(QStringLiteral("Seiseki")));
        for (const char* date : {"20261219", "20261226", "20261227"})
            ASSERT_TRUE(QFile::copy(kRaceCard, race + QStringLiteral("/DEN%1.lzh").arg(QLatin1String(date))));
        for (const char* date : {"20261219", "20261226"})
            ASSERT_TRUE(QFile::copy(kResults, seiseki + QStringLiteral("/SEI%1.lzh").arg(QLatin1String(date))));
        ASSERT_TRUE(kijyun.LoadKijyunTime(QStringLiteral(PERTN_SOURCE_DIR "/forms/KijyunTime.csv")));
    }

    template <typename W> static W* control(const SeasonDlg& dialog, int id) { return findControl<W>(dialog, id); }

    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString race = dir.filePath(QStringLiteral("Race"));
    const QString seiseki = dir.filePath(QStringLiteral("Seiseki"));
    CKijyunTime kijyun;
    CBabaSisu baba;
    FigureTables tables{kijyun, baba};
    SirusiTable sirusi;
};

TEST_F(SeasonDlgTest, ReadsThePeriodAndShowsTablesAndTheChart)
{
    SeasonDlg dialog(race, seiseki, tables, sirusi, kEngineFolder);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("成績集計"));
    // A close button alone in its title bar.
    EXPECT_EQ(dialog.windowFlags()
                  & (Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
              Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // The period of the archives on file.
    EXPECT_EQ(control<QDateEdit>(dialog, SeasonDlg::IdFrom)->date(), QDate(2026, 12, 19));
    EXPECT_EQ(control<QDateEdit>(dialog, SeasonDlg::IdTo)->date(), QDate(2026, 12, 27));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(control<QPushButton>(dialog, SeasonDlg::IdRun), Qt::LeftButton);

    EXPECT_EQ(dialog.reading().counted, (QList<QString>{"20261219", "20261226"}));
    EXPECT_EQ(control<QProgressBar>(dialog, SeasonDlg::IdProgress)->value(), 3);
    EXPECT_TRUE(control<QLabel>(dialog, SeasonDlg::IdSkipped)
                    ->text()
                    .startsWith(QStringLiteral("20261227 集計しませんでした")));
    auto* breakdown = control<QComboBox>(dialog, SeasonDlg::IdBreakdown);
    ASSERT_GT(breakdown->count(), 5);
    EXPECT_EQ(breakdown->itemText(0), QStringLiteral("全体"));
    EXPECT_EQ(breakdown->itemText(1), QStringLiteral("競馬場 中山"));
    auto* table = control<QTableWidget>(dialog, SeasonDlg::IdTable);
    ASSERT_EQ(table->rowCount(), 13);  // five grades, the top value, six marks, the favourite
    EXPECT_EQ(table->verticalHeaderItem(12)->text(), QStringLiteral("1番人気"));
    EXPECT_EQ(table->item(12, 0)->text(), QStringLiteral("72"));  // 36 races on each of two days
    EXPECT_TRUE(control<QLabel>(dialog, SeasonDlg::IdPicks)->text().startsWith(QStringLiteral("買い目  参加")));

    // The chart of the course's breakdown, drawn by the engine: the win bars in their blue.
    breakdown->setCurrentIndex(1);
    EXPECT_EQ(table->item(12, 0)->text(), QStringLiteral("24"));
    ASSERT_TRUE(dialog.chart()->failure().isEmpty()) << dialog.chart()->failure().toStdString();
    const QImage chart = dialog.chart()->image();
    ASSERT_FALSE(chart.isNull());
    int blue = 0;
    for (int y = 0; y < chart.height(); ++y) {
        for (int x = 0; x < chart.width(); ++x)
            blue += chart.pixelColor(x, y) == QColor(0x30, 0x70, 0xB0);
    }
    EXPECT_GT(blue, 200);
}

// A stop asked for while the first day is read ends the reading after it.
TEST_F(SeasonDlgTest, CancelStopsAfterTheDayAtHand)
{
    SeasonDlg dialog(race, seiseki, tables, sirusi, kEngineFolder);
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto* cancel = control<QPushButton>(dialog, SeasonDlg::IdCancel);
        EXPECT_TRUE(cancel->isEnabled());
        cancel->click();
    });
    dialog.onRun();
    EXPECT_TRUE(dialog.reading().cancelled);
    EXPECT_EQ(dialog.reading().counted, QList<QString>{"20261219"});
    EXPECT_TRUE(control<QLabel>(dialog, SeasonDlg::IdSkipped)->text().contains(QStringLiteral("中止しました")));
    EXPECT_FALSE(control<QPushButton>(dialog, SeasonDlg::IdCancel)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(dialog, SeasonDlg::IdRun)->isEnabled());
}

// Without the engine the window still reads and shows the tables, and says why there is no chart.
TEST_F(SeasonDlgTest, WithoutTheEngineTheChartSaysSo)
{
    SeasonDlg dialog(race, seiseki, tables, sirusi, dir.path());
    dialog.onRun();
    EXPECT_EQ(control<QTableWidget>(dialog, SeasonDlg::IdTable)->rowCount(), 13);
    EXPECT_TRUE(dialog.chart()->failure().startsWith(QStringLiteral("ｸﾞﾗﾌを描けません")));
}

}  // namespace

namespace {

// Closing the window while a season is read stops the reading, then the window closes.
TEST_F(SeasonDlgTest, ClosingWhileReadingStopsFirst)
{
    SeasonDlg dialog(race, seiseki, tables, sirusi, kEngineFolder);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());  // not while the day at hand is read
    });
    dialog.onRun();
    EXPECT_TRUE(dialog.reading().cancelled);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
