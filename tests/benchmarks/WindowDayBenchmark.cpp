// The speed index command of the main window on the demo day, from the archive chosen in the
// file dialog to the first paint of the race tree in the speed index window
// (BM_WindowOpensTheDay), beside `pertn report` of the same archive started as a process
// (BM_ReportCommandProcess), interleaved in one run (docs/performance.md).
#include "app/screens/SpeedSisuDlg.h"
#include "app/shell/RaceApp.h"
#include "app/windows/MainDlg.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kArchive = QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh");

// An installation with the shipped tables, in a folder of its own.
struct Installation {
    QTemporaryDir dir;
    QString root = dir.path();

    bool make() const
    {
        if (!QDir().mkpath(root + "/bin") || !QDir().mkpath(root + "/Temp"))
            return false;
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, root + "/bin/" + table);
        return true;
    }
};

// Takes the time of the first paint of the speed index window's race tree and closes the window.
class TreePainted : public QObject {
public:
    explicit TreePainted(const QElapsedTimer& clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~TreePainted() override { qApp->removeEventFilter(this); }
    qint64 nanoseconds = -1;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || nanoseconds >= 0)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        auto* window = widget ? qobject_cast<CSpeedSisuDlg*>(widget->window()) : nullptr;
        if (!window || widget->parentWidget() != window->tree())
            return false;
        nanoseconds = m_clock.nsecsElapsed();
        QMetaObject::invokeMethod(window, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

void BM_WindowOpensTheDay(benchmark::State& state)
{
    const Installation install;
    Profile profile(install.dir.filePath(QStringLiteral("profile.ini")));
    if (!install.make())
        return state.SkipWithError("no installation");
    const ui::ScopedScriptedUi ui;
    CRaceApp app(profile);
    if (!app.startup(install.root + "/bin"))
        return state.SkipWithError("the application did not start");
    CMainDlg dialog(app);
    for (auto _ : state) {
        ui->queuePath(kArchive);
        QElapsedTimer clock;
        clock.start();
        const TreePainted painted(clock);
        dialog.onCommand(CMainDlg::IdSpeedSisu);
        if (painted.nanoseconds < 0 || !ui->messages().isEmpty())
            return state.SkipWithError("the window did not paint its day");
        state.SetIterationTime(double(painted.nanoseconds) / 1e9);
    }
}
BENCHMARK(BM_WindowOpensTheDay)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReportCommandProcess(benchmark::State& state)
{
    const Installation install;
    if (!install.make())
        return state.SkipWithError("no installation");
    for (auto _ : state) {
        QProcess pertn;
        pertn.start(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn"),
                    {QStringLiteral("report"), kArchive, QStringLiteral("--install"), install.root});
        if (!pertn.waitForFinished(30000) || pertn.exitCode() != 0)
            return state.SkipWithError("pertn report failed");
    }
}
BENCHMARK(BM_ReportCommandProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
