// Choosing a printer with its settings (mlSetDevMode) and the printer operations without an instance.
#include "engine/instance/DevMode.h"

#include "engine/devices/DevModeList.h"
#include "engine/forms/ByteText.h"
#include "engine/include/mlreport.h"
#include "engine/instance/MlContext.h"
#include "engine/outputs/OpenError.h"
#include "engine/outputs/RecordFile.h"
#include "engine/outputs/RecordedCalls.h"
#include "engine/outputs/SpoolFiles.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/sjis/Sjis.h"

#include <QFile>

#include <algorithm>
#include <cstring>

using spooler::DeviceSettings;

namespace {

constexpr std::size_t kMaxDeviceName = 64;
constexpr std::size_t kMaxLookupName = 256;
// A record is a little over a kilobyte; a file far larger is no settings file and is not read whole.
constexpr qint64 kMaxSettingsFile = 1 << 20;

bool isDevice(const std::string& device)
{
    const std::vector<std::string> names = deviceAccess().deviceNames();
    return std::find(names.begin(), names.end(), device) != names.end();
}

// A settings file: in the form folder by its last component, then as given. The first name that
// is there decides; a name that is no ordinary file (a device, a FIFO) is refused, never read.
files::BoundedRead readSettingsFile(const QByteArray& formFolder, const QByteArray& name)
{
    if (std::size_t(name.size()) <= kMaxLookupName) {
        const QString inFolder = bytetext::inFolder(formFolder, name);
        if (!inFolder.isEmpty()) {
            files::BoundedRead read = files::readOrdinary(inFolder, kMaxSettingsFile);
            if (read.status != files::BoundedRead::Status::Missing
                && read.status != files::BoundedRead::Status::Unreadable)
                return read;
        }
    }
    return files::readOrdinary(bytetext::toPath(name), kMaxSettingsFile);
}

// What a call gives to merge into the printer's record: a whole record from a file (with the
// printer it names), or a list.
struct Given {
    std::optional<DeviceSettings> fileRecord;
    bool isFile = false;
    std::string fileDevice;
    mldevmode::SettingsList list;
};

// The settings of a call: a settings file when one of that name is read, else a settings list.
int readGiven(const QByteArray& formFolder, const char* settings, int mode, Given& given)
{
    const files::BoundedRead file = readSettingsFile(formFolder, QByteArray(settings));
    if (file.status == files::BoundedRead::Status::NotOrdinary)
        return ML_ERR_FILE_OPEN;
    if (file.status == files::BoundedRead::Status::TooLarge)
        return ML_ERR_MEMORY;
    if (file.ok()) {
        const QByteArray& bytes = file.bytes;
        given.isFile = true;
        given.fileRecord = DeviceSettings::fromBytes(bytes);
        given.fileDevice = sjis::fromUnicode(DeviceSettings::deviceNameOf(bytes)).toStdString();
        return 0;
    }
    const std::optional<mldevmode::SettingsList> list = mldevmode::parseList(settings);
    if (!list)
        return ML_ERR_PARAMETER;
    given.list = *list;
    if (mode == 1)
        given.list.fields |= mldevmode::kInstanceOnly;
    return 0;
}

void merge(DeviceSettings& record, const Given& given)
{
    if (!given.isFile) {
        mldevmode::mergeList(record, given.list);
        return;
    }
    // A record of another layout belongs to another driver: the printer keeps its own.
    if (given.fileRecord && given.fileRecord->sameLayout(record))
        record = *given.fileRecord;
}

}  // namespace

int MlContext::setDevMode(int mode, const char* printerName, const char* settings)
{
    if (m_record)
        return recordDevMode(mode, printerName, settings);
    if (m_binding.kind != ML_KIND_PRINTER)
        return 0;
    if (!m_printerName.isEmpty())
        return ML_ERR_PRINTER_CHOSEN;
    // A bitmap made on the printer holds on to the printer it has.
    if (drawsOnBitmap())
        return ML_ERR_PRINTER_CHOSEN;
    // The document's pages belong to the context it started on.
    if (m_documentStarted)
        return ML_ERR_DOC_STARTED;
    const bool named = printerName && *printerName;
    // A name longer than a device name is no printer's, whatever its start names.
    if (named && strnlen(printerName, kMaxDeviceName + 1) > kMaxDeviceName)
        return ML_ERR_PRINTER_NAME;
    std::string device = named ? std::string(printerName) : defaultPrinterDevice();
    if (device.empty() || (named && !isDevice(device)))
        return ML_ERR_PRINTER_NAME;
    if (!settings || !*settings)
        return ML_ERR_PARAMETER;

    Given given;
    if (const int rc = readGiven(m_formFolder, settings, mode, given))
        return rc;
    // Without a name of the call's own, a settings file names the printer.
    if (!named && !given.fileDevice.empty())
        device = given.fileDevice;

    MlDeviceAccess& devices = deviceAccess();
    const auto merged = [&]() -> std::optional<DeviceSettings> {
        std::optional<DeviceSettings> record = devices.printerSettings(device);
        if (record)
            merge(*record, given);
        return record;
    };
    if (mode != 1) {
        const std::optional<DeviceSettings> defaults = merged();
        if (!defaults)
            return ML_ERR_DRIVER_SETTINGS;
        // A failure to store is no failure of the call; the open error tells it.
        if (!devices.storePrinterSettings(device, *defaults))
            setOpenError(devices.systemError());
    }
    const std::optional<DeviceSettings> record = merged();
    if (!record)
        return ML_ERR_DRIVER_SETTINGS;
    const MLHDC dc = devices.createConfiguredPrinterDC(device, *record);
    if (!dc)
        return ML_ERR_DC_CREATE;
    return usePrinterContext(dc, device);
}

// A record instance keeps the call: a settings file embedded in the form stream, a settings list
// as its text.
int MlContext::recordDevMode(int mode, const char* printerName, const char* settings)
{
    const QByteArray name = printerName ? QByteArray(printerName) : QByteArray();
    const QByteArray given = settings ? QByteArray(settings) : QByteArray();
    const QString found = given.isEmpty() ? QString() : mlspoolfiles::foundFile(m_formFolder, given);
    if (found.isEmpty())
        return record(mlrecord::setDevMode(0, mode, name, given));
    const int fileIndex = m_record->embedForm(given, found);
    if (fileIndex < 0)
        return fileIndex;
    return record(mlrecord::setDevMode(fileIndex, mode, name, {}));
}

namespace mldevmode {

int printerNames(std::int32_t size, char* buffer)
{
    const std::vector<std::string> names = deviceAccess().deviceNames();
    if (names.empty())
        return ML_ERR_PRINTER_NAME_READ;
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ",") + name;
    const std::int64_t needed = std::int64_t(joined.size()) + 1;
    if (needed > INT32_MAX)
        return ML_ERR_MEMORY;
    // A null buffer only asks for the size.
    if (!buffer || size < needed)
        return static_cast<int>(needed);
    std::memcpy(buffer, joined.c_str(), joined.size() + 1);
    return 0;
}

int printerDevMode(const char* printerName, std::int32_t size, char* buffer)
{
    if (!printerName || !*printerName)
        return ML_ERR_DRIVER_SETTINGS_READ;
    const std::optional<DeviceSettings> record = deviceAccess().printerSettings(
        std::string(printerName, strnlen(printerName, kMaxDeviceName)));
    if (!record)
        return ML_ERR_DRIVER_SETTINGS_READ;
    const QByteArray list = formatList(*record);
    // The fields and their 12 separators, and the terminator.
    const int needed = int(list.size()) + 1;
    if (!buffer || size < 1 || size < needed)
        return needed + 1;
    std::memcpy(buffer, list.constData(), std::size_t(list.size()) + 1);
    return 0;
}

int makeDevFile(const char* printerName, const char* fileName)
{
    if (!printerName || !*printerName)
        return ML_ERR_PRINTER_OPEN;
    // Without a file the user's answer could not be kept: the dialog is not shown.
    if (!fileName || !*fileName)
        return ML_ERR_FILE_CREATE;
    const std::string device(printerName, strnlen(printerName, kMaxDeviceName));
    MlDeviceAccess& devices = deviceAccess();
    const std::optional<DeviceSettings> start = isDevice(device) ? devices.printerSettings(device) : std::nullopt;
    if (!start)
        return ML_ERR_PRINTER_OPEN;
    const std::optional<DeviceSettings> chosen = devices.settingsDialog(*start);
    if (!chosen)
        return ML_ERR_SETUP_DIALOG;
    QFile file;
    if (!files::openOrdinary(file, bytetext::toPath(fileName), QIODevice::WriteOnly | QIODevice::Truncate))
        return ML_ERR_FILE_CREATE;
    const QByteArray bytes = chosen->toBytes();
    return file.write(bytes) == bytes.size() && file.flush() ? 0 : ML_ERR_FILE_WRITE;
}

}  // namespace mldevmode
