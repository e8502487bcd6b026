#pragma once

#include <cstdint>

// The job operations after nothing but their own arguments: none of them needs an instance.
namespace mljobs {

std::int32_t status(const char* printerName, std::int32_t jobId);
std::int32_t info(const char* printerName, std::int32_t jobId, std::int32_t size, char* buffer);
std::int32_t allInfo(const char* printerName, std::int32_t size, char* buffer);
std::int32_t setStatus(const char* printerName, std::int32_t jobId, std::int32_t command);

}  // namespace mljobs
