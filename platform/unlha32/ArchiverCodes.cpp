/*
 * Turns a numeric result code into report text by a linear search of a fixed table.
 */
#include "platform/unlha32/ArchiverCodes.h"

#include <array>

namespace unlha32 {
namespace {

struct CodeText {
    Code code;
    const char* text;
};

// Entries are matched by their code, not their position, so their order is free.
constexpr std::array<CodeText, 9> kCodeTexts{{
    {Ok, "extracted"},
    {BadCommandLine, "bad command line"},
    {ArchiveUnreadable, "archive missing or unreadable"},
    {NotAnArchive, "not an LHA archive"},
    {DamagedData, "damaged data or CRC error"},
    {UnsupportedMethod, "unsupported compression method"},
    {TargetMissing, "target folder missing"},
    {WriteFailed, "write error"},
    {UnusableName, "member without a usable file name"},
}};

}  // namespace

QString codeText(int code)
{
    for (const CodeText& entry : kCodeTexts) {
        if (entry.code == code)
            return QString::fromLatin1(entry.text);
    }
    // A number without an entry still gets a text: 42 gives "error 42".
    return QStringLiteral("error %1").arg(code);
}

}  // namespace unlha32
