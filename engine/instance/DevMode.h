#pragma once

#include <cstdint>

// The printer operations that need no instance: mlGetPrinterName, mlGetPrinterDevMode and
// mlMakeDevFile after the library's set-up. Names and texts are CP932.
namespace mldevmode {

int printerNames(std::int32_t size, char* buffer);
int printerDevMode(const char* printerName, std::int32_t size, char* buffer);
int makeDevFile(const char* printerName, const char* fileName);

}  // namespace mldevmode
