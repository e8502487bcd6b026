/*
 * Turns a settings record into a fixed block of little-endian bytes and back. toBytes and
 * fromBytes share the offsets below: the device name from byte 0, versions and sizes from 32, the
 * field mask at 40, thirteen two-byte values in bytes 44 to 69, and the options from 72. fromBytes
 * checks length and layout before it reads past the header. An offset must therefore change in
 * step with the versions or sizes, or older bytes would pass the layout check and be misread.
 */
#include "platform/spooler/DeviceSettings.h"

#include <QtEndian>

#include <algorithm>

namespace spooler {
namespace {

// Indexed by Field, so the order must follow the enum. The bits are not 1 << index: they jump from
// 0x10 for Scale (index 4) to 0x100 for Copies (index 5).
constexpr std::array<std::uint32_t, kFieldCount> kFieldFlags = {
    0x1, 0x2, 0x4, 0x8, 0x10, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000,
};

constexpr int kSpecVersionAt = 32;
constexpr int kDriverVersionAt = 34;
constexpr int kPublicSizeAt = 36;
constexpr int kPrivateSizeAt = 38;
constexpr int kFieldMaskAt = 40;
constexpr int kFirstFieldAt = 44;
constexpr int kHeaderSize = kFirstFieldAt;

template <typename T> void put(QByteArray& bytes, int at, T value)
{
    // The position need not be aligned for T, but at + sizeof(T) must stay inside the array; the
    // caller sees to that.
    qToLittleEndian(value, bytes.data() + at);
}

template <typename T> T get(QByteArrayView bytes, int at)
{
    return qFromLittleEndian<T>(bytes.data() + at);
}

// The longest start of a UTF-8 text that fits `room` bytes without splitting a character.
QByteArray utf8Within(const QString& text, int room)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= room)
        return utf8;
    // utf8[end] is the first byte left out; while it is a continuation byte (10xxxxxx), the cut
    // falls inside a character. With room 31 and eleven three-byte characters, byte 31 continues
    // the one begun at 30, so 30 bytes stay.
    qsizetype end = room;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    utf8.truncate(end);
    return utf8;
}

// "name=value" entries, each with its terminator; an empty entry ends the list.
void writeOptions(QByteArray& bytes, int at, int room, const QList<QueueOption>& options)
{
    // An entry that does not fit is passed over without ending the loop, so a shorter one after it
    // may still go in. The closing empty entry is not written here: the area must be zero-filled
    // beforehand.
    int used = 0;
    for (const QueueOption& option : options) {
        const QByteArray entry = option.name + '=' + option.value + '\0';
        // One byte stays for the empty entry that ends the list.
        if (option.name.isEmpty() || used + entry.size() >= room)
            continue;
        bytes.replace(at + used, entry.size(), entry);
        used += int(entry.size());
    }
}

QList<QueueOption> readOptions(QByteArrayView area)
{
    QList<QueueOption> options;
    qsizetype start = 0;
    while (start < area.size()) {
        qsizetype end = area.indexOf('\0', start);
        if (end < 0)
            end = area.size();
        const QByteArrayView entry = area.sliced(start, end - start);
        if (entry.isEmpty())
            break;
        const qsizetype equals = entry.indexOf('=');
        // Splits at the first "=", so a value may hold more of them; an entry without "=" or
        // without a name is dropped.
        if (equals > 0)
            options.append({entry.first(equals).toByteArray(), entry.sliced(equals + 1).toByteArray()});
        start = end + 1;
    }
    return options;
}

}  // namespace

std::uint32_t fieldFlag(Field field)
{
    return kFieldFlags[std::size_t(field)];
}

void DeviceSettings::set(Field field, std::int16_t v)
{
    values[std::size_t(field)] = v;
    fields |= fieldFlag(field);
}

bool DeviceSettings::sameLayout(const DeviceSettings& other) const
{
    return specVersion == other.specVersion && driverVersion == other.driverVersion && publicSize == other.publicSize
        && privateSize == other.privateSize;
}

QByteArray DeviceSettings::toBytes() const
{
    QByteArray bytes(kPublicSize + kPrivateSize, '\0');
    const QByteArray name = utf8Within(deviceName, kDeviceNameBytes - 1);
    bytes.replace(0, name.size(), name);
    // The constants go in rather than the record's own members, because they describe the bytes as
    // laid out here.
    put<std::uint16_t>(bytes, kSpecVersionAt, kSpecVersion);
    put<std::uint16_t>(bytes, kDriverVersionAt, kDriverVersion);
    put<std::uint16_t>(bytes, kPublicSizeAt, kPublicSize);
    put<std::uint16_t>(bytes, kPrivateSizeAt, kPrivateSize);
    put<std::uint32_t>(bytes, kFieldMaskAt, fields);
    for (int i = 0; i < kFieldCount; ++i)
        put<std::int16_t>(bytes, kFirstFieldAt + 2 * i, values[std::size_t(i)]);
    writeOptions(bytes, kPublicSize, kPrivateSize, options);
    return bytes;
}

std::optional<DeviceSettings> DeviceSettings::fromBytes(QByteArrayView bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    DeviceSettings record;
    record.deviceName = deviceNameOf(bytes);
    record.specVersion = get<std::uint16_t>(bytes, kSpecVersionAt);
    record.driverVersion = get<std::uint16_t>(bytes, kDriverVersionAt);
    record.publicSize = get<std::uint16_t>(bytes, kPublicSizeAt);
    record.privateSize = get<std::uint16_t>(bytes, kPrivateSizeAt);
    if (bytes.size() < qsizetype(record.publicSize) + record.privateSize)
        return std::nullopt;
    // With an equal layout, the check above has proved 72 + 1024 = 1096 bytes, which the reads
    // below depend on. Otherwise the mask stays 0, so has() is false for every field.
    if (!record.sameLayout(DeviceSettings{}))
        return record;
    record.fields = get<std::uint32_t>(bytes, kFieldMaskAt);
    for (int i = 0; i < kFieldCount; ++i)
        record.values[std::size_t(i)] = get<std::int16_t>(bytes, kFirstFieldAt + 2 * i);
    record.options = readOptions(bytes.sliced(kPublicSize, kPrivateSize));
    return record;
}

QString DeviceSettings::deviceNameOf(QByteArrayView bytes)
{
    const QByteArrayView area = bytes.first(std::min<qsizetype>(bytes.size(), kDeviceNameBytes));
    const qsizetype end = area.indexOf('\0');
    return QString::fromUtf8(end < 0 ? area : area.first(end));
}

}  // namespace spooler
