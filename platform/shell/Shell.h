#pragma once

#include <QString>

// The system shell's "open" of a document or an address, with the shell's result codes:
// above 32 is success.
namespace shell {

constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
constexpr int kOpened = 42;

// A local file (relative to the working directory when not absolute) or an address with a scheme.
int open(const QString& target);

}  // namespace shell
