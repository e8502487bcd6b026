/*
 * Translates between a DeviceSettings record with its marked fields and the name and value options
 * that CUPS jobs and queues use. Both directions share the same small tables: jobOptions looks up
 * keywords by field value, settingsFromOptions looks up field values by keyword. Paper goes
 * through the libcups media database, so different spellings of one size meet at its PWG name.
 * What no field can express travels as a private option of the record, so it still reaches the
 * job.
 */
#include "platform/spooler/SettingsOptions.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace spooler {
namespace {

// Paper size codes of the system's table and the PWG media they stand for. A code that shares its
// media with an earlier one (Letter Small, A4 Small, 11x17) reads back as the earlier one.
struct Paper {
    int code;
    const char* media;
};
constexpr Paper kPapers[] = {
    {1, "na_letter_8.5x11in"},        {2, "na_letter_8.5x11in"},      {3, "na_ledger_11x17in"},
    {4, "na_ledger_11x17in"},         {5, "na_legal_8.5x14in"},       {6, "na_invoice_5.5x8.5in"},
    {7, "na_executive_7.25x10.5in"},  {8, "iso_a3_297x420mm"},        {9, "iso_a4_210x297mm"},
    {10, "iso_a4_210x297mm"},         {11, "iso_a5_148x210mm"},       {12, "jis_b4_257x364mm"},
    {13, "jis_b5_182x257mm"},         {14, "na_foolscap_8.5x13in"},   {15, "na_quarto_8.5x10.83in"},
    {16, "na_10x14_10x14in"},         {17, "na_ledger_11x17in"},      {19, "na_number-9_3.875x8.875in"},
    {20, "na_number-10_4.125x9.5in"}, {27, "iso_dl_110x220mm"},       {28, "iso_c5_162x229mm"},
    {29, "iso_c3_324x458mm"},         {30, "iso_c4_229x324mm"},       {31, "iso_c6_114x162mm"},
    {34, "iso_b5_176x250mm"},         {37, "na_monarch_3.875x7.5in"}, {42, "iso_b4_250x353mm"},
    {43, "jpn_hagaki_100x148mm"},     {45, "na_10x11_10x11in"},       {46, "na_11x15_11x15in"},
    {69, "jpn_oufuku_148x200mm"},     {70, "iso_a6_105x148mm"},
};
// The code of a paper given by its length and width.
constexpr int kUserPaper = 256;

// Keyword values of the enumerated fields, by field value.
struct Keyword {
    int value;
    const char* keyword;
};
// Order matters in these tables, because a lookup takes the first match. Here "3" and "6" both
// read as 1, but 1 is written as "3"; put "6" first and plain portrait jobs would come out
// reversed.
constexpr Keyword kOrientations[] = {{1, "3"}, {2, "4"}, {1, "6"}, {2, "5"}};
constexpr Keyword kColors[] = {{1, "monochrome"}, {2, "color"}, {1, "process-monochrome"}, {1, "auto-monochrome"}};
constexpr Keyword kSides[] = {{1, "one-sided"}, {2, "two-sided-long-edge"}, {3, "two-sided-short-edge"}};
constexpr Keyword kCollation[] = {
    {1, "separate-documents-collated-copies"},
    {0, "separate-documents-uncollated-copies"},
};
constexpr Keyword kSources[] = {
    {1, "top"},      {2, "bottom"}, {3, "middle"},          {4, "manual"},
    {5, "envelope"}, {7, "auto"},   {11, "large-capacity"}, {14, "main"},
};
// print-quality: draft 3, normal 4, high 5.
constexpr Keyword kQualities[] = {{-1, "3"}, {-2, "3"}, {-3, "4"}, {-4, "5"}};

constexpr char kOrientationOption[] = "orientation-requested";
constexpr char kMediaOption[] = "media";
constexpr char kScaleOption[] = "natural-scaling";
constexpr char kCopiesOption[] = "copies";
constexpr char kSourceOption[] = "media-source";
constexpr char kQualityOption[] = "print-quality";
constexpr char kResolutionOption[] = "printer-resolution";
constexpr char kColorOption[] = "print-color-mode";
constexpr char kSidesOption[] = "sides";
constexpr char kCollateOption[] = "multiple-document-handling";
constexpr char kCupsCollateOption[] = "collate";

// Holds the same names that readFieldOption tests for; a new field option has to be added in both
// places, or isFieldOption and the reader disagree. The field mask option is not among them.
constexpr std::array<const char*, 11> kFieldOptions = {
    kOrientationOption, kMediaOption, kScaleOption, kCopiesOption,  kSourceOption,      kQualityOption,
    kResolutionOption,  kColorOption, kSidesOption, kCollateOption, kCupsCollateOption,
};

template <std::size_t N> const char* keywordOf(const Keyword (&table)[N], int value)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Keyword& k) { return k.value == value; });
    return found == std::end(table) ? nullptr : found->keyword;
}

// The optional keeps an unknown keyword apart from a real 0, which kCollation uses as a value.
template <std::size_t N> std::optional<int> valueOf(const Keyword (&table)[N], const QByteArray& keyword)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Keyword& k) { return keyword == k.keyword; });
    return found == std::end(table) ? std::nullopt : std::optional<int>(found->value);
}

// Tenths of a millimetre as millimetres, without a fraction when there is none.
QByteArray millimetres(int tenths)
{
    // 2100 gives "210" and 2159 gives "215.9".
    return tenths % 10 == 0 ? QByteArray::number(tenths / 10) : QByteArray::number(tenths / 10.0, 'f', 1);
}

void put(QList<QueueOption>& options, const QByteArray& name, const QByteArray& value)
{
    // Removes every earlier entry of that name, so the option occurs once and the new value wins.
    options.removeIf([&](const QueueOption& o) { return o.name == name; });
    options.append({name, value});
}

void putKeyword(QList<QueueOption>& options, const char* name, const char* keyword)
{
    // A null keyword means the table has no match for the field's value; a private option of the
    // same name then stays as it was.
    if (keyword)
        put(options, name, keyword);
}

pwg_media_t* mediaByName(const QByteArray& name)
{
    // Tries the PWG name first, then the PPD name, then the legacy one, so "iso_a4_210x297mm" and
    // "A4" lead to the same entry. The result belongs to libcups and must not be freed.
    pwg_media_t* media = pwgMediaForPWG(name.constData());
    if (!media)
        media = pwgMediaForPPD(name.constData());
    if (!media)
        media = pwgMediaForLegacy(name.constData());
    return media;
}

std::int16_t clamped(long long value)
{
    // Record fields are 16 bits wide; a plain cast would wrap 40000 to a negative number, while
    // this holds it at 32767.
    return static_cast<std::int16_t>(std::clamp<long long>(value, INT16_MIN, INT16_MAX));
}

void readMedia(DeviceSettings& settings, const QByteArray& value)
{
    const pwg_media_t* media = mediaByName(value);
    if (!media)
        return;
    // Compares PWG names, not sizes. "A4" resolves to iso_a4_210x297mm, whose first table entry
    // has code 9. An unknown name has already returned with nothing marked, which lets the caller
    // keep the option as private.
    const auto paper = std::find_if(std::begin(kPapers), std::end(kPapers),
                                    [&](const Paper& p) { return std::strcmp(p.media, media->pwg) == 0; });
    if (paper != std::end(kPapers)) {
        settings.set(Field::PaperSize, std::int16_t(paper->code));
        return;
    }
    settings.set(Field::PaperSize, kUserPaper);
    // libcups measures in hundredths of a millimetre and the record in tenths: a length of 15000
    // becomes 1500.
    settings.set(Field::PaperLength, clamped(media->length / 10));
    settings.set(Field::PaperWidth, clamped(media->width / 10));
}

// "300dpi" or "300x600dpi".
void readResolution(DeviceSettings& settings, const QByteArray& value)
{
    if (!value.endsWith("dpi"))
        return;
    const QList<QByteArray> parts = value.chopped(3).split('x');
    bool xOk = false;
    // Starts true because a single number never parses a second part: "300dpi" gives 300 both
    // ways, "300x600dpi" gives 300 across and 600 down.
    bool yOk = true;
    const int x = parts.value(0).toInt(&xOk);
    const int y = parts.size() > 1 ? parts[1].toInt(&yOk) : x;
    if (!xOk || !yOk || x <= 0 || y <= 0)
        return;
    // A positive quality is a resolution in dots per inch; the named qualities are negative, so
    // the sign tells the two apart.
    settings.set(Field::Quality, clamped(x));
    settings.set(Field::YResolution, clamped(y));
}

template <std::size_t N>
void readKeyword(DeviceSettings& settings, Field field, const Keyword (&table)[N], const QByteArray& value)
{
    if (const std::optional<int> v = valueOf(table, value))
        settings.set(field, std::int16_t(*v));
}

void readNumber(DeviceSettings& settings, Field field, const QByteArray& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // Text that is not a whole number leaves the field unmarked, whereas a number out of range is
    // clamped and marked.
    if (ok)
        settings.set(field, clamped(number));
}

// Takes an option into its field; false when no field takes it.
bool readFieldOption(DeviceSettings& settings, const QueueOption& option)
{
    // The return value says only whether the name belongs to a field. A known name with an
    // unreadable value also returns true, so the caller checks the field mask to learn whether
    // something was stored.
    const QByteArray& name = option.name;
    const QByteArray& value = option.value;
    if (name == kOrientationOption)
        readKeyword(settings, Field::Orientation, kOrientations, value);
    else if (name == kMediaOption)
        readMedia(settings, value);
    else if (name == kScaleOption)
        readNumber(settings, Field::Scale, value);
    else if (name == kCopiesOption)
        readNumber(settings, Field::Copies, value);
    else if (name == kSourceOption)
        readKeyword(settings, Field::PaperSource, kSources, value);
    else if (name == kQualityOption)
        readKeyword(settings, Field::Quality, kQualities, value);
    else if (name == kResolutionOption)
        readResolution(settings, value);
    else if (name == kColorOption)
        readKeyword(settings, Field::Color, kColors, value);
    else if (name == kSidesOption)
        readKeyword(settings, Field::Duplex, kSides, value);
    else if (name == kCollateOption)
        readKeyword(settings, Field::Collate, kCollation, value);
    else if (name == kCupsCollateOption)
        settings.set(Field::Collate, value == "true" ? 1 : 0);
    else
        return false;
    return true;
}

}  // namespace

QByteArray mediaOfPaper(int code)
{
    const auto found = std::find_if(std::begin(kPapers), std::end(kPapers),
                                    [&](const Paper& p) { return p.code == code; });
    return found == std::end(kPapers) ? QByteArray() : QByteArray(found->media);
}

std::optional<MediaSize> sizeOfMedia(const QByteArray& media)
{
    const pwg_media_t* found = mediaByName(media);
    // Entries without a positive width and length count as unknown, so callers can rely on both
    // sides being above zero.
    if (!found || found->width <= 0 || found->length <= 0)
        return std::nullopt;
    return MediaSize{found->width, found->length};
}

std::optional<MediaSize> sizeOfPaper(int code)
{
    // The user-defined code 256 is not in the table and therefore gives nullopt; its size lies in
    // the record's length and width.
    const QByteArray media = mediaOfPaper(code);
    return media.isEmpty() ? std::nullopt : sizeOfMedia(media);
}

void setPaper(DeviceSettings& settings, const MediaSize& size)
{
    // One millimetre in hundredths, allowed on each side separately. 21050 x 29650 is still A4,
    // but 29700 x 21000 is not, since the sides are not swapped; it becomes code 256 with length
    // 2100 and width 2970.
    constexpr int kTolerance = 100;
    const auto near = [&](const Paper& p) {
        const pwg_media_t* media = pwgMediaForPWG(p.media);
        return media && std::abs(media->width - size.width) <= kTolerance
            && std::abs(media->length - size.length) <= kTolerance;
    };
    const auto paper = std::find_if(std::begin(kPapers), std::end(kPapers), near);
    // An earlier custom size must be unmarked first: mediaOf prefers a marked length and width
    // over the paper code, so the old size would otherwise override the new paper.
    settings.fields &= ~(fieldFlag(Field::PaperLength) | fieldFlag(Field::PaperWidth));
    if (paper != std::end(kPapers)) {
        settings.set(Field::PaperSize, std::int16_t(paper->code));
        return;
    }
    settings.set(Field::PaperSize, kUserPaper);
    settings.set(Field::PaperLength, clamped(size.length / 10));
    settings.set(Field::PaperWidth, clamped(size.width / 10));
}

QByteArray mediaOf(const DeviceSettings& settings)
{
    const int length = settings.value(Field::PaperLength);
    const int width = settings.value(Field::PaperWidth);
    // Width comes first, as PWG size names have it: length 2970 and width 2100 give
    // "custom_pertn_210x297mm". If either side is unmarked or not positive, the paper code
    // decides.
    if (settings.has(Field::PaperLength) && settings.has(Field::PaperWidth) && length > 0 && width > 0)
        return "custom_pertn_" + millimetres(width) + 'x' + millimetres(length) + "mm";
    return settings.has(Field::PaperSize) ? mediaOfPaper(settings.value(Field::PaperSize)) : QByteArray();
}

QList<QueueOption> jobOptions(const DeviceSettings& settings)
{
    QList<QueueOption> options = settings.options;
    // The mask describes a stored record and is no job attribute, so it must not reach the server.
    options.removeIf([](const QueueOption& o) { return o.name == kFieldMaskOption; });
    const auto number = [&](Field field) { return QByteArray::number(settings.value(field)); };
    if (settings.has(Field::Orientation))
        putKeyword(options, kOrientationOption, keywordOf(kOrientations, settings.value(Field::Orientation)));
    if (const QByteArray media = mediaOf(settings); !media.isEmpty())
        put(options, kMediaOption, media);
    if (settings.has(Field::Scale) && settings.value(Field::Scale) > 0)
        put(options, kScaleOption, number(Field::Scale));
    if (settings.has(Field::Copies) && settings.value(Field::Copies) > 0)
        put(options, kCopiesOption, number(Field::Copies));
    if (settings.has(Field::PaperSource))
        putKeyword(options, kSourceOption, keywordOf(kSources, settings.value(Field::PaperSource)));
    if (settings.has(Field::Quality)) {
        const int quality = settings.value(Field::Quality);
        if (quality > 0) {
            // Without a usable vertical resolution the horizontal one serves for both: 600 alone
            // gives "600x600dpi".
            const int y = settings.has(Field::YResolution) && settings.value(Field::YResolution) > 0
                ? settings.value(Field::YResolution)
                : quality;
            put(options, kResolutionOption, QByteArray::number(quality) + 'x' + QByteArray::number(y) + "dpi");
        } else {
            // Named qualities: -3 gives "4", while 0 is not in the table and adds nothing. Since
            // -1 and -2 both give "3", a -2 reads back as -1.
            putKeyword(options, kQualityOption, keywordOf(kQualities, quality));
        }
    }
    if (settings.has(Field::Color))
        putKeyword(options, kColorOption, keywordOf(kColors, settings.value(Field::Color)));
    if (settings.has(Field::Duplex))
        putKeyword(options, kSidesOption, keywordOf(kSides, settings.value(Field::Duplex)));
    // Any nonzero value counts as collated; it is reduced to 1 because the table knows only 1 and
    // 0.
    if (settings.has(Field::Collate))
        putKeyword(options, kCollateOption, keywordOf(kCollation, settings.value(Field::Collate) != 0 ? 1 : 0));
    return options;
}

bool isFieldOption(const QByteArray& name)
{
    return std::any_of(kFieldOptions.begin(), kFieldOptions.end(), [&](const char* o) { return name == o; });
}

DeviceSettings settingsFromOptions(const QString& deviceName, const QList<QueueOption>& options)
{
    DeviceSettings settings;
    settings.deviceName = deviceName;
    // The resolution first, so that a print quality beside it does not take the quality field.
    const auto resolution = std::find_if(options.begin(), options.end(),
                                         [](const QueueOption& o) { return o.name == kResolutionOption; });
    if (resolution != options.end())
        readResolution(settings, resolution->value);
    // Remembered before the loop, since the loop may mark the quality field itself. A resolution
    // that could not be read leaves this false, and print-quality may then fill the field.
    const bool qualityFromResolution = settings.has(Field::Quality);
    for (const QueueOption& option : options) {
        // A resolution is the more exact quality.
        const bool superseded = option.name == kQualityOption && qualityFromResolution;
        // With printer-resolution "600dpi" beside print-quality "4", the quality field stays 600
        // and the "4" is dropped, not kept as a private option.
        if (option.name == kFieldMaskOption || option.name == kResolutionOption || superseded)
            continue;
        // A field's attribute with a value no field can hold still goes to the jobs as it is.
        const std::uint32_t before = settings.fields;
        // An unchanged mask shows that the option marked nothing new: a "sides" keyword outside
        // the table marks no field and so stays among the private options.
        if (!readFieldOption(settings, option) || settings.fields == before)
            settings.options.append(option);
    }
    return settings;
}

}  // namespace spooler
