#pragma once

#include "platform/spooler/DeviceSettings.h"

#include <optional>

namespace spooler {

// The page set-up dialog on the record's printer, opened on the record's paper and orientation.
// The record that comes back has them as the user chose them, marked. Nullopt when the user
// cancels, and when this thread has no widget application to show a dialog in.
std::optional<DeviceSettings> runPageSetupDialog(const DeviceSettings& start);

}  // namespace spooler
