#pragma once

#include <QString>

// Result codes of the archiver (docs/archiver-codes.md). Zero is success; every failure has
// a code of its own so the message the user sees tells them apart.
namespace unlha32 {

enum Code : int {
    Ok = 0,
    BadCommandLine = 1,
    ArchiveUnreadable = 2,
    NotAnArchive = 3,
    DamagedData = 4,
    UnsupportedMethod = 5,
    TargetMissing = 6,
    WriteFailed = 7,
    UnusableName = 8,
};

// A short English description of the code, for the archiver's report.
QString codeText(int code);

}  // namespace unlha32
