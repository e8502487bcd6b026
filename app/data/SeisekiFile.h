#pragma once

#include "app/data/KaisaiFile.h"

// The results JRACSEI1.DAT: one race of 3048 bytes per record, with 18 result slots and
// the payouts of five bet types.
class CSeisekiFile : public KaisaiFile {
public:
    static constexpr qsizetype kRecordLength = 3048;
    static const QString& fileName();

    // Adds the races of the device to the meeting days. False when it cannot be read.
    bool LoadSeiseki(QIODevice& device);
    // Adds the races of a file's bytes, which they share; a short final record is left out.
    void LoadSeiseki(const QByteArray& bytes);
    // Reads the file; false after the data version message when it cannot be opened, or after
    // its own message when it is larger than kMaxDataFileSize (RecordReader.h).
    bool LoadSeiseki(const QString& path);
};
