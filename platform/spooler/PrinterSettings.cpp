/*
 * Translates between a CUPS queue's options and device settings records. printerSettings reads a
 * record from the destination's options, storeDefaults writes one back as the user's defaults, and
 * queueFormat works out the page format and margins a record leads to. Reading and storing are
 * tied by the field mask option: it carries the record's marks through the options, which by
 * themselves cannot tell a marked field from a default.
 */
#include "platform/spooler/PrinterSettings.h"

#include "platform/spooler/CupsHandles.h"
#include "platform/spooler/Printers.h"
#include "platform/spooler/SettingsOptions.h"

#include <QPageLayout>
#include <QSizeF>

#include <array>
#include <cstring>

namespace spooler {
namespace {

// Options of a destination that describe the queue rather than ask something of a job.
bool describesQueue(const char* name)
{
    // The first list matches by prefix, the second by the whole name. "printer-location" is
    // dropped by its prefix, while plain "media" passes because it is shorter than
    // "media-supported".
    static constexpr std::array<const char*, 3> kPrefixes = {"printer-", "marker-", "media-supported"};
    static constexpr std::array<const char*, 2> kNames = {"device-uri", "auth-info-required"};
    for (const char* prefix : kPrefixes) {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    for (const char* known : kNames) {
        if (std::strcmp(name, known) == 0)
            return true;
    }
    return false;
}

QList<QueueOption> jobOptionsOf(const cups_dest_t& dest)
{
    QList<QueueOption> options;
    for (int i = 0; i < dest.num_options; ++i) {
        const cups_option_t& option = dest.options[i];
        if (!describesQueue(option.name))
            options.append({QByteArray(option.name), QByteArray(option.value)});
    }
    return options;
}

// The queue's own default media: the "media" default of the queue, as the format reads it.
QByteArray mediaDefault(const QueueOnServer& queue)
{
    // Every step may come up empty: no destination information, no default, or a default without a
    // string. All of them end as an empty name, which callers take as no default known.
    cups_dinfo_t* info = queue.info();
    ipp_attribute_t* attr = info ? cupsFindDestDefault(queue.http.get(), queue.dest, info, CUPS_MEDIA) : nullptr;
    const char* name = attr ? ippGetString(attr, 0, nullptr) : nullptr;
    return name ? QByteArray(name) : QByteArray();
}

DeviceSettings settingsOf(const QueueOnServer& queue)
{
    const cups_dest_t* dest = queue.dest;
    const QList<QueueOption> options = jobOptionsOf(*dest);
    DeviceSettings settings = settingsFromOptions(QString::fromUtf8(dest->name), options);
    if (!settings.has(Field::PaperSize)) {
        const DeviceSettings paper = settingsFromOptions({}, {{"media", mediaDefault(queue)}});
        for (const Field field : {Field::PaperSize, Field::PaperLength, Field::PaperWidth}) {
            if (paper.has(field))
                settings.set(field, paper.value(field));
        }
    }
    // The stored mask replaces the marks gathered so far, so it has to come after the fields are
    // filled: a value taken from the queue's defaults would otherwise mark a field that was
    // unmarked when stored. A mask that is not a number leaves the gathered marks alone.
    if (const char* mask = cupsGetOption(kFieldMaskOption, dest->num_options, dest->options)) {
        bool ok = false;
        const std::uint32_t stored = QByteArray(mask).toUInt(&ok);
        if (ok)
            settings.fields = stored;
    }
    return settings;
}

void removeOption(cups_dest_t& dest, const char* name)
{
    // The CUPS option functions return the new count and may change the array pointer, so both are
    // written back to the destination. The same holds for addOption.
    dest.num_options = cupsRemoveOption(name, dest.num_options, &dest.options);
}

void addOption(cups_dest_t& dest, const QByteArray& name, const QByteArray& value)
{
    dest.num_options = cupsAddOption(name.constData(), value.constData(), dest.num_options, &dest.options);
}

QPageSize pageSizeOf(const MediaSize& size)
{
    // Media sizes come in hundredths of a millimetre.
    return QPageSize(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

int toPixels(int hundredthsMm, int resolution)
{
    // An inch is 2540 hundredths of a millimetre, and adding half of that rounds to the nearest
    // pixel: 423 at 600 dpi gives (253800 + 1270) / 2540 = 100, where plain division would give
    // 99. The product is taken in 64 bits so that it cannot overflow an int.
    return static_cast<int>((std::int64_t(hundredthsMm) * resolution + 1270) / 2540);
}

}  // namespace

Result<DeviceSettings> printerSettings(const QString& name)
{
    const QueueOnServer queue = openQueue(name);
    if (!queue.dest)
        return {{}, queue.error};
    return {settingsOf(queue), Error::None};
}

Error storeDefaults(const QString& name, const DeviceSettings& settings)
{
    // The user's defaults of every queue are written back together.
    const Http http = connectToServer();
    if (!http)
        return Error::ServerUnavailable;
    const DestList dests(http.get());
    cups_dest_t* dest = name.isEmpty() ? nullptr : dests.find(name.toUtf8().constData());
    if (!dest)
        return Error::UnknownPrinter;
    // The names are copied before anything is removed, because a removal shifts the entries of the
    // array being walked and frees their strings.
    QList<QByteArray> fieldOptions;
    for (int i = 0; i < dest->num_options; ++i) {
        if (isFieldOption(dest->options[i].name))
            fieldOptions.append(dest->options[i].name);
    }
    // Removing comes before adding, so that a field no longer marked loses its old value instead
    // of keeping it beside the new ones.
    for (const QByteArray& option : fieldOptions)
        removeOption(*dest, option.constData());
    for (const QueueOption& option : jobOptions(settings))
        addOption(*dest, option.name, option.value);
    addOption(*dest, kFieldMaskOption, QByteArray::number(settings.fields));
    return cupsSetDests2(http.get(), dests.count(), dests.at(0)) == 0 ? Error::None : Error::StoreFailed;
}

Result<QueueFormat> queueFormat(const QString& name, const DeviceSettings& settings)
{
    const QueueOnServer queue = openQueue(name);
    if (!queue.dest)
        return {{}, queue.error};
    QueueFormat format{defaultFormat(queue)};
    gdi::PageFormat& page = format.page;
    if (settings.has(Field::Orientation))
        page.orientation = settings.value(Field::Orientation) == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QByteArray media = mediaOf(settings);
    if (const std::optional<MediaSize> size = sizeOfMedia(media))
        page.pageSize = pageSizeOf(*size);
    // Only a positive quality is a resolution in dots per inch; zero or a negative value leaves
    // the queue's own resolution in place.
    if (settings.has(Field::Quality) && settings.value(Field::Quality) > 0)
        page.resolution = settings.value(Field::Quality);
    if (settings.has(Field::Color))
        page.color = settings.value(Field::Color) == 2;

    // The margins come last because they depend on the final orientation and resolution. If the
    // server cannot describe the media, they stay 0.
    cups_dinfo_t* info = queue.info();
    const QByteArray mediaName = media.isEmpty() ? mediaDefault(queue) : media;
    cups_size_t size{};
    if (info && !mediaName.isEmpty()
        && cupsGetDestMediaByName(queue.http.get(), queue.dest, info, mediaName.constData(), CUPS_MEDIA_FLAGS_DEFAULT,
                                  &size)) {
        // Landscape turns the paper a quarter counter-clockwise: its top edge becomes the left one
        // and its right edge the top one.
        const bool landscape = page.orientation == QPageLayout::Landscape;
        // With a top margin of 500 and a right margin of 400 at 254 dpi, landscape gives
        // marginLeft 50 and marginTop 40.
        format.marginLeft = toPixels(landscape ? size.top : size.left, page.resolution);
        format.marginTop = toPixels(landscape ? size.right : size.top, page.resolution);
    }
    return {format, Error::None};
}

}  // namespace spooler
