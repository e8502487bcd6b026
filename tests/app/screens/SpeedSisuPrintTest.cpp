#include "app/screens/SpeedSisuDlg.h"

#include "app/data/CodeTables.h"
#include "app/data/ExtractCommandLine.h"
#include "app/data/HorseFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "app/screens/PrintPreviewDlg.h"
#include "app/screens/ReportListCtrl.h"
#include "bridge/RMirelAccess.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Jobs.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/unlha32/Unlha32.h"
#include "support/PertnProcess.h"
#include "support/PrivateCupsServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The speed index window on the demo day, in an install folder whose bin holds the race form.
class SpeedSisuPrint : public testing::Test {
protected:
    void SetUp() override
    {
        // As the program does at its start: the bridge's messages come from its table.
        InitRMirelAccessDLL();
        const QString bin = m_dir.filePath(QStringLiteral("bin/"));
        m_tempDir = m_dir.filePath(QStringLiteral("Temp/"));
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(m_tempDir));
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, bin + table));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn.mfm"), bin + QStringLiteral("pertn.mfm")));
        ASSERT_TRUE(m_babaSisu.LoadBabaSisu(bin + QStringLiteral("BabaSisu.csv")));
        ASSERT_TRUE(m_kijyunTime.LoadKijyunTime(bin + QStringLiteral("KijyunTime.csv")));
        const unlha32::Extraction extraction = unlha32::extract(
            extractCommandLine(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"), m_tempDir));
        ASSERT_EQ(extraction.code, 0);
        ASSERT_TRUE(m_raceCard.LoadRaceCard(m_tempDir + CRaceCardFile::fileName()));
        ASSERT_TRUE(m_horses.LoadHorses(m_tempDir + CHorseFile::fileName()));
    }

    std::unique_ptr<CSpeedSisuDlg> dialog(bool selectRace) const
    {
        auto window = std::make_unique<CSpeedSisuDlg>(m_raceCard, m_horses, FigureTables{m_kijyunTime, m_babaSisu},
                                                      m_tempDir, QStringLiteral("http://m.example.jp/k/"));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (selectRace)
            window->tree()->setCurrentItem(window->tree()->topLevelItem(0)->child(0)->child(10));
        return window;
    }

    void clickPrint(CSpeedSisuDlg& window) const
    {
        QTest::mouseClick(findControl<QPushButton>(window, CSpeedSisuDlg::IdPrint), Qt::LeftButton);
    }

    // The print runs beside the window: its box comes once it is over.
    bool waitForMessages(const CSpeedSisuDlg& window, qsizetype count, int timeoutMs = 60000) const
    {
        return QTest::qWaitFor([&] { return !window.isPrinting() && m_ui->messages().size() >= count; }, timeoutMs);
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
    window->tree()->setCurrentItem(window->tree()->topLevelItem(0));
    clickPrint(*window);
    EXPECT_FALSE(window->isPrinting());
    EXPECT_TRUE(m_ui->messages().isEmpty());
}

// Without a print server there is no default printer: the bridge's code, with the error icon, and
// the cause in plain words below it.
TEST_F(SpeedSisuPrint, FailureShowsTheCodeAndItsCause)
{
    const ScopedCupsEnvironment server("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("none.sock"))));
    const auto window = dialog(true);
    clickPrint(*window);
    ASSERT_TRUE(waitForMessages(*window, 1));
    ASSERT_EQ(m_ui->messages().size(), 1);
    const QStringList lines = m_ui->messages().front().text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("印刷に失敗しました。(Code = -1001)"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("印刷サービス(CUPS)に接続できません。"))) << lines[1].toStdString();
    EXPECT_EQ(m_ui->messages().front().icon, ui::Icon::Critical);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A print server that takes the connection and never answers: the window paints and answers all
// along, shows that it prints, and the message comes within the bound, naming the cause.
TEST_F(SpeedSisuPrint, FrozenServerKeepsTheWindowWorking)
{
    testsupport::PrivateCupsServer server;
    ASSERT_TRUE(server.running());
    const ScopedCupsEnvironment environment("CUPS_SERVER", server.socket());
    server.freeze();
    const auto window = dialog(true);
    auto* print = findControl<QPushButton>(*window, CSpeedSisuDlg::IdPrint);
    QElapsedTimer clock;
    clock.start();
    clickPrint(*window);
    EXPECT_TRUE(window->isPrinting());
    EXPECT_EQ(print->text(), QStringLiteral("印刷中止(&R)"));

    // While it waits the list repaints and the selection moves.
    const PaintCounter paints(window->list()->viewport());
    for (int n = 0; n < 5; ++n) {
        window->list()->viewport()->update();
        QTest::qWait(200);
    }
    EXPECT_GE(paints.paints, 4);
    EXPECT_TRUE(window->isPrinting());
    window->onNext();
    EXPECT_EQ(window->raceIndex(), 11);

    ASSERT_TRUE(waitForMessages(*window, 1, 20000));
    EXPECT_LT(clock.elapsed(), 15000);
    ASSERT_EQ(m_ui->messages().size(), 1);
    EXPECT_TRUE(m_ui->messages().front().text.startsWith(QStringLiteral("印刷に失敗しました。(Code = -1001)\n")));
    EXPECT_TRUE(m_ui->messages().front().text.contains(QStringLiteral("10秒待っても応答しません")));
    EXPECT_EQ(print->text(), QStringLiteral("印刷(&R)"));
}

// The same button cancels a print under way: no message, and the window can print again.
TEST_F(SpeedSisuPrint, PrintUnderWayCanBeCancelled)
{
    testsupport::PrivateCupsServer server;
    ASSERT_TRUE(server.running());
    const ScopedCupsEnvironment environment("CUPS_SERVER", server.socket());
    server.freeze();
    const auto window = dialog(true);
    clickPrint(*window);
    ASSERT_TRUE(window->isPrinting());
    clickPrint(*window);
    EXPECT_FALSE(findControl<QPushButton>(*window, CSpeedSisuDlg::IdPrint)->isEnabled());
    server.thaw();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isPrinting(); }, 20000));
    QTest::qWait(100);
    EXPECT_TRUE(m_ui->messages().isEmpty());
    EXPECT_TRUE(findControl<QPushButton>(*window, CSpeedSisuDlg::IdPrint)->isEnabled());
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
    const qsizetype before = jobs().size();
    const auto window = dialog(true);
    clickPrint(*window);
    ASSERT_TRUE(waitForMessages(*window, 1));
    clickPrint(*window);
    ASSERT_TRUE(waitForMessages(*window, 2));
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

namespace {

// The preview of the selected race: the engine's bitmap page at the screen's resolution, the very
// pixels the batch command's bitmap page of the same race has.
TEST_F(SpeedSisuPrint, PreviewShowsTheBitmapPageOfTheSelectedRace)
{
    const auto window = dialog(true);
    PrintPreviewDlg preview(*window);
    // A close button alone in its title bar.
    EXPECT_EQ(preview.windowFlags()
                  & (Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
              Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    ASSERT_FALSE(preview.page().isNull());
    const QSize available = preview.screen()->availableGeometry().size();
    EXPECT_LE(preview.frameGeometry().width(), available.width());
    EXPECT_LE(preview.frameGeometry().height(), available.height());

    preview.setZoom(1);
    const QImage shown = preview.pageLabel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), preview.page().size());

    const QString folder = m_dir.filePath(QStringLiteral("png"));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    const testsupport::ProgramRun run = testsupport::runPertn(
        {QStringLiteral("print"), QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"),
         QStringLiteral("--race"), QStringLiteral("11"), QStringLiteral("--png"), folder, QStringLiteral("--dpi"),
         QString::number(preview.logicalDpiX()), QStringLiteral("--install"), m_dir.path()},
        environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString course = CodeTables::GetJyoName(window->selectedKaisai().jyoCode()).trimmed();
    const QImage reference(QDir(folder).filePath(QStringLiteral("20261219_%1_11R.png").arg(course)));
    ASSERT_FALSE(reference.isNull()) << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(shown, reference.convertToFormat(QImage::Format_RGB32));

    // 200 %: the page drawn again at twice the resolution, within the rounding of its size.
    preview.setZoom(2);
    EXPECT_NEAR(preview.pageLabel()->width(), preview.page().width() * 2, 3);
    EXPECT_NEAR(preview.pageLabel()->height(), preview.page().height() * 2, 3);
}

// Previous and next race without closing, the window's selection moving along; Ctrl+wheel zooms.
TEST_F(SpeedSisuPrint, PreviewStepsThroughTheRacesAndZooms)
{
    const auto window = dialog(true);
    PrintPreviewDlg preview(*window);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const QImage eleventh = preview.page();
    QTest::mouseClick(findControl<QPushButton>(preview, PrintPreviewDlg::IdNext), Qt::LeftButton);
    EXPECT_EQ(window->raceIndex(), 11);
    EXPECT_NE(preview.page(), eleventh);
    EXPECT_TRUE(preview.windowTitle().contains(window->headerText()));
    QTest::mouseClick(findControl<QPushButton>(preview, PrintPreviewDlg::IdPrev), Qt::LeftButton);
    EXPECT_EQ(window->raceIndex(), 10);
    EXPECT_EQ(preview.page(), eleventh);

    EXPECT_EQ(preview.zoom(), 0);
    const int fitted = preview.pageLabel()->width();
    QWidget* viewport = preview.pageArea()->viewport();
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(preview.pageLabel()->width(), fitted);

    // The paper of the settings: the B4 form scaled onto A4 landscape, 842 x 595 pt at 72 dpi.
    window->setPaper(9);
    const QImage a4 = window->drawSelectedRace(72);
    EXPECT_NEAR(a4.width(), 842, 1);
    EXPECT_NEAR(a4.height(), 595, 1);
}

}  // namespace
