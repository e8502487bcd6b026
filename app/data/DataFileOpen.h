#pragma once

class QFile;

// Opens a day's data file for reading by its path. A file larger than the readers take, or one
// that cannot be opened, is refused with the message the user is shown for it.
bool openDataFile(QFile& file);
