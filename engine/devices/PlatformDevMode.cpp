// The printers of the print server and their device settings records, for the engine.
#include "engine/devices/PlatformDeviceAccess.h"

#include "engine/devices/OwnApplication.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/PageSetupDialog.h"
#include "platform/spooler/PrinterDC.h"
#include "platform/spooler/PrinterSettings.h"
#include "platform/spooler/Printers.h"

#include <QGuiApplication>

#include <cerrno>

namespace {

// Turns the engine's CP932 device name into the Unicode name the spooler calls take, the reverse
// of the conversion in deviceNames.
QString queueOf(const std::string& device)
{
    return sjis::toUnicode(QByteArrayView(device.data(), qsizetype(device.size())));
}

}  // namespace

std::vector<std::string> PlatformDeviceAccess::deviceNames()
{
    // Names keep the order of the spooler's list and are converted to CP932, the form in which the
    // other methods here take a device.
    std::vector<std::string> names;
    for (const spooler::PrinterInfo& printer : spooler::printers().value)
        names.push_back(sjis::fromUnicode(printer.name).toStdString());
    return names;
}

std::optional<spooler::DeviceSettings> PlatformDeviceAccess::printerSettings(const std::string& device)
{
    // The kind of failure is dropped here and m_systemError stays as it was, unlike in
    // storePrinterSettings.
    spooler::Result<spooler::DeviceSettings> settings = spooler::printerSettings(queueOf(device));
    return settings.ok() ? std::optional(std::move(settings.value)) : std::nullopt;
}

bool PlatformDeviceAccess::storePrinterSettings(const std::string& device, const spooler::DeviceSettings& settings)
{
    const spooler::Error error = spooler::storeDefaults(queueOf(device), settings);
    if (error == spooler::Error::None)
        return true;
    // Only a failed store reads as EACCES; every other error is reported as ENODEV. A success
    // returns earlier and leaves the number of an older failure in place.
    m_systemError = error == spooler::Error::StoreFailed ? EACCES : ENODEV;
    return false;
}

MLHDC PlatformDeviceAccess::createConfiguredPrinterDC(const std::string& device,
                                                      const spooler::DeviceSettings& settings)
{
    // A printer draws its pages with fonts, which need the application's font database.
    if (!QGuiApplication::instance())
        return 0;
    // Passes the caller's record along, where createPrinterDC names the device alone. On success
    // adopt takes ownership and the caller gets just the handle.
    spooler::Result<std::unique_ptr<spooler::PrinterDC>> printer = spooler::PrinterDC::create(queueOf(device),
                                                                                              settings);
    return printer.ok() ? adopt(std::move(printer.value)) : 0;
}

std::optional<spooler::DeviceSettings> PlatformDeviceAccess::settingsDialog(const spooler::DeviceSettings& start)
{
    if (isOwnHostApplication())
        return std::nullopt;  // cancelled: no one could answer it
    // This method only hands the chosen record back; making it the printer's defaults takes a call
    // to storePrinterSettings.
    return spooler::runPageSetupDialog(start);
}
