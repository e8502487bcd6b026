/*
 * Answers which queues the server has, which one is the default, and what paper, resolution and
 * colour a queue prints with. Lookups open a connection or queue handle for the one call and copy
 * what they need into plain values, so results outlive the libcups data. Errors pass through
 * unchanged from the lookup that met them.
 */
#include "platform/spooler/Printers.h"

#include "platform/spooler/CupsHandles.h"

#include <QSizeF>

#include <cstdlib>

namespace spooler {
namespace {

QString option(const cups_dest_t& dest, const char* name)
{
    // An option the destination lacks gives a null pointer, which becomes an empty string.
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

PrinterInfo infoOf(const cups_dest_t& dest)
{
    PrinterInfo info;
    info.name = QString::fromUtf8(dest.name);
    info.driver = option(dest, "printer-make-and-model");
    info.port = option(dest, "device-uri");
    info.isDefault = dest.is_default != 0;
    return info;
}

bool isColor(const cups_dest_t& dest)
{
    // The type is a decimal number of capability bits. A queue that does not state it counts as a
    // colour printer.
    const char* type = cupsGetOption("printer-type", dest.num_options, dest.options);
    return !type || (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_COLOR) != 0;
}

int defaultResolution(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int fallback)
{
    ipp_attribute_t* attr = cupsFindDestDefault(http, dest, info, "printer-resolution");
    if (!attr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION)
        return fallback;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int xres = ippGetResolution(attr, 0, &yres, &units);
    if (units == IPP_RES_PER_CM)
        xres = xres * 254 / 100;
    return xres > 0 ? xres : fallback;
}

}  // namespace

Result<QList<PrinterInfo>> printers()
{
    const Http http = connectToServer();
    if (!http)
        return {{}, Error::ServerUnavailable};
    const DestList dests(http.get());
    // An empty list is an error only if libcups reports one; a server without queues gives an
    // empty list and no error.
    if (dests.count() == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return {{}, serverError(Error::ServerUnavailable)};
    QList<PrinterInfo> list;
    for (int i = 0; i < dests.count(); ++i) {
        // An instance is a saved set of options for a queue, not a queue of its own, so it is left
        // out.
        if (!dests.at(i)->instance)
            list.append(infoOf(*dests.at(i)));
    }
    return {list, Error::None};
}

Result<PrinterInfo> defaultPrinter()
{
    const QueueOnServer queue = openDefaultQueue();
    if (!queue.dest)
        return {{}, queue.error};
    return {infoOf(*queue.dest), Error::None};
}

Result<PrinterInfo> findPrinter(const QString& name)
{
    const QueueOnServer queue = openQueue(name);
    if (!queue.dest)
        return {{}, queue.error};
    return {infoOf(*queue.dest), Error::None};
}

QString deviceText(const PrinterInfo& printer)
{
    return printer.name + QLatin1Char(',') + printer.driver + QLatin1Char(',') + printer.port;
}

Result<QString> defaultDevice()
{
    const Result<PrinterInfo> printer = defaultPrinter();
    if (!printer.ok())
        return {{}, printer.error};
    return {deviceText(printer.value), Error::None};
}

gdi::PageFormat defaultFormat(const QueueOnServer& queue)
{
    http_t* http = queue.http.get();
    cups_dest_t* dest = queue.dest;
    gdi::PageFormat format;
    // Colour comes from the destination's options, so it is set even when the queue's details
    // below cannot be had.
    format.color = isColor(*dest);
    cups_dinfo_t* info = queue.info();
    if (!info)
        return format;
    // The queue's "media" default; libcups' own media default answers Letter for every queue.
    ipp_attribute_t* mediaDefault = cupsFindDestDefault(http, dest, info, CUPS_MEDIA);
    const char* mediaName = mediaDefault ? ippGetString(mediaDefault, 0, nullptr) : nullptr;
    cups_size_t media{};
    // The default is only a name, so its dimensions are looked up. An unknown name or a size
    // without both dimensions keeps PageFormat's own paper.
    if (mediaName && cupsGetDestMediaByName(http, dest, info, mediaName, CUPS_MEDIA_FLAGS_DEFAULT, &media)
        && media.width > 0 && media.length > 0) {
        // Media sizes come in hundredths of a millimetre.
        format.pageSize = QPageSize(QSizeF(media.width / 100.0, media.length / 100.0), QPageSize::Millimeter, QString(),
                                    QPageSize::FuzzyMatch);
    }
    // The resolution already in the format serves as the fallback.
    format.resolution = defaultResolution(http, dest, info, format.resolution);
    return format;
}

Result<gdi::PageFormat> defaultFormat(const QString& name)
{
    const QueueOnServer queue = openQueue(name);
    if (!queue.dest)
        return {{}, queue.error};
    return {defaultFormat(queue), Error::None};
}

}  // namespace spooler
