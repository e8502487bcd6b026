#pragma once

class QFile;
class QFileInfo;

namespace files {

// Opens a new file beside the target under a hidden name nobody else takes, created as QFile
// creates any file (the umask applies), so that it gets the mode of a new file. False when the
// folder refuses one.
bool openTemporaryBeside(const QFileInfo& target, QFile& temporary);

}  // namespace files
