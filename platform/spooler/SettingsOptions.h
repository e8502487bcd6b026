#pragma once

#include "platform/spooler/DeviceSettings.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace spooler {

// The option of a queue's defaults that keeps a stored record's field mask: IPP has no attribute
// for which settings a record marks.
inline constexpr char kFieldMaskOption[] = "pertn-fields";

// The CUPS media name of a paper size code; empty for a code the table does not hold.
QByteArray mediaOfPaper(int code);

// The size of a media name (PWG or PPD), in hundredths of a millimetre; nullopt when unknown.
struct MediaSize {
    int width = 0;
    int length = 0;
};
std::optional<MediaSize> sizeOfMedia(const QByteArray& media);
// The size of a paper size code's media; nullopt for a code the table does not hold.
std::optional<MediaSize> sizeOfPaper(int code);

// Sets the paper of a record from its size: the code of the table's paper of that size (within
// a millimetre), else the user-defined code with the size as length and width.
void setPaper(DeviceSettings& settings, const MediaSize& size);

// The media a record asks for: the paper length and width when both are marked, else its paper
// size code; empty when it asks for none.
QByteArray mediaOf(const DeviceSettings& settings);

// The job attributes (as CUPS options) a record stands for: its private options, then the
// attribute of each marked field, which replaces a private option of the same name.
QList<QueueOption> jobOptions(const DeviceSettings& settings);

// Whether an option is the attribute of a public field.
bool isFieldOption(const QByteArray& name);

// A record from a queue's job options: each field whose attribute is among them is set and
// marked, the options no field takes are its private part.
DeviceSettings settingsFromOptions(const QString& deviceName, const QList<QueueOption>& options);

}  // namespace spooler
