#pragma once

#include "app/data/KaisaiFile.h"

// The race card JRACDEN1.DAT: one race of 1463 bytes per record, with up to 18 runners.
class CRaceCardFile : public KaisaiFile {
public:
    static constexpr qsizetype kRecordLength = 1463;
    static const QString& fileName();

    // Adds the races of the device to the meeting days. False when it cannot be read.
    bool LoadRaceCard(QIODevice& device);
    // Reads the file; false after the data version message when it cannot be opened, or after
    // its own message when it is larger than kMaxDataFileSize (RecordReader.h).
    bool LoadRaceCard(const QString& path);
};
