// The device settings record's bytes and its fields' IPP attributes (docs/printer-settings.md).
#include "platform/spooler/DeviceSettings.h"
#include "platform/spooler/SettingsOptions.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>

namespace spooler {

// Options read in a failure message.
void PrintTo(const QueueOption& option, std::ostream* os)
{
    *os << option.name.constData() << '=' << option.value.constData();
}

}  // namespace spooler

namespace {

using spooler::DeviceSettings;
using spooler::Field;
using spooler::QueueOption;

// The record the byte tests share. Its two options take 38 bytes as text:
// "job-hold-until=indefinite" is 25 characters, "number-up=2" is 11, and each ends in a zero byte.
// Changing a field or option here shifts the numbers the layout test expects.
DeviceSettings sample()
{
    DeviceSettings record;
    record.deviceName = QStringLiteral("BB");
    record.set(Field::Orientation, 2);
    record.set(Field::PaperSize, 9);
    record.set(Field::Copies, 3);
    record.set(Field::Collate, 1);
    record.options = {{"job-hold-until", "indefinite"}, {"number-up", "2"}};
    return record;
}

TEST(DeviceSettingsRecord, BytesFollowTheDocumentedLayout)
{
    const QByteArray bytes = sample().toBytes();
    // The size doesn't depend on how much the record holds: a header of 72 bytes, then an options
    // area of 1024, though the sample fills only 38 of it.
    ASSERT_EQ(bytes.size(), 72 + 1024);
    EXPECT_EQ(bytes.left(3), QByteArray("BB\0", 3));
    // The name's room is 32 bytes, zero-filled after the text, so no stray memory reaches the
    // record and equal records give equal bytes.
    EXPECT_EQ(bytes.mid(2, 30), QByteArray(30, '\0'));
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 32), 0x0401);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 34), 0x0001);
    // The record states its own two sizes here, header and options area; reading checks them
    // against the bytes it gets.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 36), 72);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 38), 1024);
    // Orientation 0x1, paper size 0x2, copies 0x100, collate 0x8000.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 40), 0x8103u);
    // Values are signed 16-bit numbers from byte 44 on, each at 44 + 2 * its field's number: field
    // 5 at 54, field 12 at 68. A field's place stays fixed whether or not others are marked.
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 44), 2);  // field 0
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 46), 9);  // field 1
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 54), 3);  // field 5
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 68), 1);  // field 12
    EXPECT_EQ(bytes.mid(72, 38), QByteArray("job-hold-until=indefinite\0number-up=2\0", 38));
    // A zero right after the last option's own terminator reads as an empty entry, which marks the
    // end of the list.
    EXPECT_EQ(bytes.at(72 + 38), '\0');
}

TEST(DeviceSettingsRecord, ReadsBackWhatItWrote)
{
    const DeviceSettings written = sample();
    const std::optional<DeviceSettings> read = DeviceSettings::fromBytes(written.toBytes());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->deviceName, written.deviceName);
    EXPECT_EQ(read->fields, written.fields);
    EXPECT_EQ(read->values, written.values);
    EXPECT_EQ(read->options, written.options);
    EXPECT_TRUE(read->sameLayout(written));
}

TEST(DeviceSettingsRecord, NameAndOptionsBeyondTheirRoomAreCutWhole)
{
    DeviceSettings record;
    // 16 two-byte characters: only 15 fit before the terminator.
    record.deviceName = QString(16, QChar(0x00E9));
    // With "a=" and its terminator the first option takes 603 of the 1024 bytes. The second would
    // need 603 more and is dropped whole, not cut. The third needs 8 and still fits, so one option
    // too long doesn't end the writing.
    record.options = {{"a", QByteArray(600, 'x')}, {"b", QByteArray(600, 'y')}, {"c", "small"}};
    const std::optional<DeviceSettings> read = DeviceSettings::fromBytes(record.toBytes());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->deviceName, QString(15, QChar(0x00E9)));
    ASSERT_EQ(read->options.size(), 2);
    EXPECT_EQ(read->options[0].name, "a");
    EXPECT_EQ(read->options[1], (QueueOption{"c", "small"}));
}

TEST(DeviceSettingsRecord, ShortOrForeignBytes)
{
    const QByteArray bytes = sample().toBytes();
    // The fixed part up to and including the field mask is 44 bytes (40 + 4); one byte fewer can't
    // be read at all.
    EXPECT_FALSE(DeviceSettings::fromBytes(bytes.left(43)));
    // Shorter than the sizes the header declares.
    EXPECT_FALSE(DeviceSettings::fromBytes(bytes.left(bytes.size() - 1)));

    QByteArray foreign = bytes;
    // Overwrites the 0x0401 at byte 32, the number that tells one layout from another. The sizes
    // stay right, so reading succeeds, but only the name is taken as usual and no field counts as
    // marked.
    qToLittleEndian<quint16>(0x0500, foreign.data() + 32);
    const std::optional<DeviceSettings> read = DeviceSettings::fromBytes(foreign);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->sameLayout(DeviceSettings{}));
    EXPECT_EQ(read->deviceName, QStringLiteral("BB"));
    EXPECT_EQ(read->fields, 0u) << "the fields of another layout are not ours to read";
}

// Sets each field through set(), which also marks it, and adds no private options, so what comes
// back stems from the fields alone.
QList<QueueOption> fieldOptions(std::initializer_list<std::pair<Field, int>> fields)
{
    DeviceSettings record;
    for (const auto& [field, value] : fields)
        record.set(field, std::int16_t(value));
    return spooler::jobOptions(record);
}

// The initializer_list refers to an array it doesn't own. That array lives as long as the case it
// initializes in a braced table; a case built in a function and returned would be left pointing at
// nothing.
struct MappingCase {
    const char* what;
    std::initializer_list<std::pair<Field, int>> fields;
    QList<QueueOption> options;
};

TEST(SettingsOptions, EachMarkedFieldBecomesItsAttribute)
{
    // Paper length and width count tenths of a millimetre, and the media name puts width first:
    // length 2005 and width 1000 give 100x200.5mm. A negative quality is a named grade, a positive
    // one the horizontal dots per inch, with YResolution the vertical.
    const MappingCase cases[] = {
        {"landscape", {{Field::Orientation, 2}}, {{"orientation-requested", "4"}}},
        {"portrait", {{Field::Orientation, 1}}, {{"orientation-requested", "3"}}},
        {"A4", {{Field::PaperSize, 9}}, {{"media", "iso_a4_210x297mm"}}},
        {"postcard", {{Field::PaperSize, 43}}, {{"media", "jpn_hagaki_100x148mm"}}},
        {"length and width over the code",
         {{Field::PaperSize, 9}, {Field::PaperLength, 2005}, {Field::PaperWidth, 1000}},
         {{"media", "custom_pertn_100x200.5mm"}}},
        {"scale", {{Field::Scale, 80}}, {{"natural-scaling", "80"}}},
        {"copies", {{Field::Copies, 3}}, {{"copies", "3"}}},
        {"source", {{Field::PaperSource, 4}}, {{"media-source", "manual"}}},
        {"draft", {{Field::Quality, -1}}, {{"print-quality", "3"}}},
        {"dots per inch", {{Field::Quality, 300}, {Field::YResolution, 600}}, {{"printer-resolution", "300x600dpi"}}},
        {"monochrome", {{Field::Color, 1}}, {{"print-color-mode", "monochrome"}}},
        {"long edge", {{Field::Duplex, 2}}, {{"sides", "two-sided-long-edge"}}},
        {"collate", {{Field::Collate, 1}}, {{"multiple-document-handling", "separate-documents-collated-copies"}}},
        {"TrueType goes nowhere", {{Field::TrueType, 3}}, {}},
        {"unknown code goes nowhere", {{Field::PaperSize, 999}}, {}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole lists are compared, so an attribute too many fails as well as a missing one.
        EXPECT_EQ(fieldOptions(c.fields), c.options);
    }
}

TEST(SettingsOptions, UnmarkedFieldsSendNothingAndFieldsOverridePrivateOptions)
{
    DeviceSettings record;
    // Written past set(), so the mask bit stays clear and the private "copies" of 2 wins.
    record.values[std::size_t(Field::Copies)] = 5;  // a value, not marked
    record.options = {{"copies", "2"}, {"job-sheets", "none,none"}, {spooler::kFieldMaskOption, "3"}};
    record.set(Field::Orientation, 2);
    // The private options come first in their own order, then those made from fields. The field
    // mask option is for the record's own use and isn't sent on.
    const QList<QueueOption> expected = {{"copies", "2"}, {"job-sheets", "none,none"}, {"orientation-requested", "4"}};
    EXPECT_EQ(spooler::jobOptions(record), expected);
    record.set(Field::Copies, 4);
    // Now that Copies is marked, its attribute replaces the private one instead of joining it, so
    // the job never gets two values for one name.
    EXPECT_EQ(spooler::jobOptions(record).back(), (QueueOption{"copies", "4"}));
    EXPECT_EQ(spooler::jobOptions(record).count(QueueOption{"copies", "2"}), 0);
}

TEST(SettingsOptions, QueueOptionsReadBackIntoFields)
{
    const DeviceSettings record = spooler::settingsFromOptions(QStringLiteral("PDF"),
                                                               {{"orientation-requested", "5"},
                                                                {"media", "A4"},
                                                                {"copies", "2"},
                                                                {"print-quality", "5"},
                                                                {"printer-resolution", "600dpi"},
                                                                {"print-color-mode", "color"},
                                                                {"sides", "two-sided-short-edge"},
                                                                {"collate", "true"},
                                                                {"job-priority", "50"},
                                                                {"media-source", "no-such-tray"}});
    EXPECT_EQ(record.deviceName, QStringLiteral("PDF"));
    // Both landscapes read as 2, which is written back as 4: the reverse turn doesn't survive the
    // round trip.
    EXPECT_EQ(record.value(Field::Orientation), 2);  // reverse landscape
    EXPECT_EQ(record.value(Field::PaperSize), 9);  // the PPD's name of A4
    EXPECT_EQ(record.value(Field::Copies), 2);
    EXPECT_EQ(record.value(Field::Quality), 600) << "the resolution is the more exact quality";
    // A single figure such as "600dpi" fills both directions.
    EXPECT_EQ(record.value(Field::YResolution), 600);
    EXPECT_EQ(record.value(Field::Color), 2);
    EXPECT_EQ(record.value(Field::Duplex), 3);
    EXPECT_EQ(record.value(Field::Collate), 1);
    EXPECT_FALSE(record.has(Field::PaperSource));
    EXPECT_FALSE(record.has(Field::Scale));
    // What no field takes goes to the jobs as it came.
    const QList<QueueOption> privateOptions = {{"job-priority", "50"}, {"media-source", "no-such-tray"}};
    // Options that became fields must not stay here too, or they would be kept in two places.
    EXPECT_EQ(record.options, privateOptions);
}

TEST(SettingsOptions, MediaOfNoCodeReadsBackAsLengthAndWidth)
{
    const DeviceSettings record = spooler::settingsFromOptions({}, {{"media", "custom_pertn_100x200.5mm"}});
    EXPECT_EQ(record.value(Field::PaperSize), 256);
    EXPECT_EQ(record.value(Field::PaperLength), 2005);
    EXPECT_EQ(record.value(Field::PaperWidth), 1000);

    DeviceSettings bySize;
    // Sizes come in hundredths of a millimetre, width first: 21000 by 29700 is 210 by 297 mm,
    // known as code 9. Length and width stay unmarked, since they would override the code.
    spooler::setPaper(bySize, {21000, 29700});
    EXPECT_EQ(bySize.value(Field::PaperSize), 9);
    EXPECT_FALSE(bySize.has(Field::PaperLength));
    // The same record is set again: 256 replaces the 9, and the size is stored in tenths, 17000
    // becoming 1700.
    spooler::setPaper(bySize, {12000, 17000});
    EXPECT_EQ(bySize.value(Field::PaperSize), 256);
    EXPECT_EQ(bySize.value(Field::PaperLength), 1700);
    EXPECT_EQ(bySize.value(Field::PaperWidth), 1200);
}

}  // namespace
