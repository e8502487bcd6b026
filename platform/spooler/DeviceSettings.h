#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace spooler {

// The public fields of a device settings record, in their order in the record and in a settings list.
enum class Field {
    Orientation,  // 1 portrait, 2 landscape
    PaperSize,  // a paper size code of the system's table
    PaperLength,  // tenths of a millimetre
    PaperWidth,  // tenths of a millimetre
    Scale,  // percent
    Copies,
    PaperSource,
    Quality,  // -1 draft to -4 high, or dots per inch
    Color,  // 1 monochrome, 2 colour
    Duplex,  // 1 simplex, 2 long edge, 3 short edge
    YResolution,  // dots per inch
    TrueType,
    Collate,  // 0 or 1
};
constexpr int kFieldCount = 13;

// The bit of the record's field mask that marks a field as set.
std::uint32_t fieldFlag(Field field);

// A CUPS option of the queue, carried in the record's private part.
struct QueueOption {
    QByteArray name;
    QByteArray value;

    bool operator==(const QueueOption&) const = default;
};

// A printer's device settings record (docs/printer-settings.md, "Settings"): the public part
// with the device name, the versions and sizes, the field mask and the thirteen fields, and the
// private part with the queue's CUPS options. Settings files hold exactly these bytes.
struct DeviceSettings {
    static constexpr std::uint16_t kSpecVersion = 0x0401;
    static constexpr std::uint16_t kDriverVersion = 0x0001;
    static constexpr std::uint16_t kPublicSize = 72;
    static constexpr std::uint16_t kPrivateSize = 1024;
    static constexpr int kDeviceNameBytes = 32;

    QString deviceName;
    std::uint16_t specVersion = kSpecVersion;
    std::uint16_t driverVersion = kDriverVersion;
    std::uint16_t publicSize = kPublicSize;
    std::uint16_t privateSize = kPrivateSize;
    std::uint32_t fields = 0;
    std::array<std::int16_t, kFieldCount> values{};
    QList<QueueOption> options;

    bool has(Field field) const { return (fields & fieldFlag(field)) != 0; }
    std::int16_t value(Field field) const { return values[std::size_t(field)]; }
    // Sets a field and marks it.
    void set(Field field, std::int16_t v);
    // Records of one layout: a settings file replaces a printer's record only when they match.
    bool sameLayout(const DeviceSettings& other) const;

    // The record's bytes: public size + private size of them. Options beyond the private part's
    // room are left out, whole.
    QByteArray toBytes() const;
    // A record read back; nullopt when the bytes are shorter than its header or than the sizes it
    // declares. A record of another layout keeps only its header and device name.
    static std::optional<DeviceSettings> fromBytes(QByteArrayView bytes);
    // The device name of a record's first 32 bytes, up to its terminator.
    static QString deviceNameOf(QByteArrayView bytes);
};

}  // namespace spooler
