/*
 * Lets the user pick an archive and unpacks it into the Temp folder, from which the day loaders
 * read afterwards.
 */
#include "app/shell/ExtractArchive.h"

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
// One less than the buffer; as the buffer starts zeroed, its last byte stays a terminator.
constexpr quint32 kOutputSize = 255;

QString archiveFilter()
{
    return QStringLiteral("圧縮ﾌｧｲﾙ (*.lzh);;全てのﾌｧｲﾙ (*.*)");
}

}  // namespace

int ExtractArchive(const CRaceApp& app, int kind, QWidget* parent)
{
    const QString folder = kind == kRaceCardArchive ? app.GetRaceFolder() : app.GetSeisekiFolder();
    const QString archive = ui::current().openFileName(parent, QString(), folder, archiveFilter());
    // An empty name means the dialog was cancelled, which callers take as the signal to stop.
    if (archive.isEmpty())
        return 0;

    const QString commandLine = ExtractCommandLine(archive, app.tempDir());
    std::array<char, kOutputBufferLength> output{};
    const int code = unlha32::run(nullptr, commandLine, output.data(), kOutputSize);
    if (code != 0)
        ui::message(LoadString(kExtractFailedText) + QString::number(code), ui::Buttons::Ok, ui::Icon::Information,
                    parent);
    // Also reached after an archiver error, so the caller goes on to load and finds whatever was
    // extracted.
    return 1;
}
