// The print preview of the speed index window on the demo day's 18-runner race, from its opening
// to the first paint of its page (BM_PreviewOpensOn18Runners): the record filled from the window,
// the engine's bitmap page at the screen's resolution, the window shown and painted
// (docs/performance.md).
#include "app/data/ExtractCommandLine.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/screens/PrintPreviewDlg.h"
#include "app/screens/SpeedSisuDlg.h"
#include "bridge/RMirelAccess.h"
#include "platform/fonts/Fonts.h"
#include "platform/unlha32/Unlha32.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRunners = 18;
// Bounds the wait for a paint, in milliseconds, so that a preview that does not paint ends the run
// with an error instead of hanging it.
constexpr int kPaintDeadlineMs = 10000;

// Counts the paints of the preview's page.
class FirstPaint : public QObject {
public:
    // The filter sees only events sent to this one widget. Qt drops it when this object is
    // destroyed.
    explicit FirstPaint(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    // Runs before the widget handles the event, and returns false so that the paint still goes
    // through. The flag stays set once a paint has come.
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// The demo day in an install folder of its own, its window on the first race of 18 runners.
struct DemoDayWindow {
    // The window is declared last and so destroyed first, while the stores and tables it was built
    // from still exist.
    QTemporaryDir dir;
    CKijyunTime kijyunTime;
    CBabaSisu babaSisu;
    CRaceCardFile raceCard;
    CHorseFile horses;
    std::unique_ptr<CSpeedSisuDlg> window;

    bool open()
    {
        const QString bin = dir.filePath(QStringLiteral("bin/"));
        const QString temp = dir.filePath(QStringLiteral("Temp/"));
        if (!QDir().mkpath(bin) || !QDir().mkpath(temp))
            return false;
        // The result of the copy is not tested here: a table that is missing in bin makes its load
        // below fail.
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, bin + table);
        QFile::copy(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn.mfm"), bin + QStringLiteral("pertn.mfm"));
        // The order matters: the archive has to be extracted into Temp before the race card and
        // the horses can be read from there. The first step that fails ends the chain.
        if (!babaSisu.LoadBabaSisu(bin + QStringLiteral("BabaSisu.csv"))
            || !kijyunTime.LoadKijyunTime(bin + QStringLiteral("KijyunTime.csv"))
            || unlha32::extract(
                   extractCommandLine(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"), temp))
                    .code
                != 0
            || !raceCard.LoadRaceCard(temp + CRaceCardFile::fileName())
            || !horses.LoadHorses(temp + CHorseFile::fileName()))
            return false;
        window = std::make_unique<CSpeedSisuDlg>(raceCard, horses, FigureTables{kijyunTime, babaSisu}, temp,
                                                 QStringLiteral("http://m.example.jp/k/"));
        window->show();
        // The tree's single root is taken to hold the meetings in store order, and each meeting
        // its races, so the store's indexes also address the tree. With k = 1 and r = 4 the item
        // is root, child 1, child 4. The first match wins.
        for (qsizetype k = 0; k < raceCard.getKaisaiCount(); ++k) {
            const QList<CRace>& races = raceCard.getKaisai(k).races();
            for (qsizetype r = 0; r < races.size(); ++r) {
                if (races[r].getEntryCount() == kRunners) {
                    window->tree()->setCurrentItem(window->tree()->topLevelItem(0)->child(int(k))->child(int(r)));
                    return true;
                }
            }
        }
        return false;
    }
};

void BM_PreviewOpensOn18Runners(benchmark::State& state)
{
    fonts::registerSubstitutes();
    InitRMirelAccessDLL();
    // Opened once, outside the measured loop, so extraction and loading do not count.
    DemoDayWindow day;
    if (!day.open()) {
        state.SkipWithError("no demo day window on an 18-runner race");
        return;
    }
    for (auto _ : state) {
        PrintPreviewDlg preview(*day.window);
        // Installed after the label exists but before show(), so that the first paint cannot be
        // missed. It is also destroyed before the preview.
        const FirstPaint paint(preview.pageLabel());
        preview.show();
        const QDeadlineTimer deadline(kPaintDeadlineMs);
        // processEvents does not wait for events, so the loop spins until the flag is set. By the
        // time it returns, the paint that set the flag has been handled.
        while (!paint.painted && !deadline.hasExpired())
            QCoreApplication::processEvents();
        if (!paint.painted)
            state.SkipWithError("the preview did not paint");
        benchmark::DoNotOptimize(preview.page().constBits());
    }
}
BENCHMARK(BM_PreviewOpensOn18Runners)->Unit(benchmark::kMillisecond);

}  // namespace
