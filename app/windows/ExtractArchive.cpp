/*
 * Asks for an archive and unpacks it into the Temp folder, reporting an archiver failure to the
 * user. The steps are separate functions so that DayArchive can ask first, decode in memory and
 * use the archiver only as its fallback.
 */
#include "app/windows/ExtractArchive.h"

#include "app/data/ExtractCommandLine.h"
#include "app/resources/StringTable.h"
#include "app/shell/RaceApp.h"
#include "platform/ui/UserInterface.h"
#include "platform/unlha32/Unlha32.h"

#include <array>

namespace {

constexpr int kRaceCardArchive = 1;
constexpr int kExtractFailedText = 255;
// The archiver writes its report here; nothing reads it.
constexpr int kOutputBufferLength = 256;
// One less than the buffer length, which keeps the last byte of the zeroed buffer outside the size
// given to the archiver.
constexpr quint32 kOutputSize = 255;

QString archiveFilter()
{
    return QStringLiteral("圧縮ﾌｧｲﾙ (*.lzh);;全てのﾌｧｲﾙ (*.*)");
}

}  // namespace

QString askForArchive(const CRaceApp& app, int kind, QWidget* parent)
{
    // Only kind 1 selects the race folder; 2, or any other value, starts in the results folder.
    const QString folder = kind == kRaceCardArchive ? app.GetRaceFolder() : app.GetSeisekiFolder();
    return ui::current().openFileName(parent, QString(), folder, archiveFilter());
}

void showExtractFailure(int code, QWidget* parent)
{
    ui::message(loadString(kExtractFailedText) + QString::number(code), ui::Buttons::Ok, ui::Icon::Information, parent);
}

void extractChosenArchive(const CRaceApp& app, const QString& archive, QWidget* parent)
{
    const QString commandLine = extractCommandLine(archive, app.tempDir());
    std::array<char, kOutputBufferLength> output{};
    const int code = unlha32::run(nullptr, commandLine, output.data(), kOutputSize);
    if (code != 0)
        showExtractFailure(code, parent);
}

int ExtractArchive(const CRaceApp& app, int kind, QWidget* parent)
{
    const QString archive = askForArchive(app, kind, parent);
    if (archive.isEmpty())
        return 0;
    // A failure is shown inside this call and not passed on, so the 1 below means only that an
    // archive was chosen.
    extractChosenArchive(app, archive, parent);
    return 1;
}
