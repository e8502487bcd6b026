#pragma once

#include "engine/include/mlreport.h"
#include "engine/instance/HandleTable.h"

#include <cstdint>

class MlContext;

namespace mlinstances {

// The page size (hundredths of a millimetre) and output path that kinds 3 to 5 take.
struct Output {
    std::int32_t width = 0;
    std::int32_t height = 0;
    const char* path = nullptr;
};

// mlCreate and mlOpen: the new handle, or -1 with the reason kept as the open error.
std::int32_t create(int kind, MLHWND window, MLHDC printerDC, MLHDC windowDC, bool openOnly, const Output& output = {});
// The live instance of a handle, held for one call (see MlHandleTable); empty with the reason
// when there is none.
MlHandleTable::Call find(std::int32_t handle);
// 0, or -3 for a handle that is not a live instance (ML_ERR_INSTANCE_BUSY when another thread
// stays in a call on it).
int close(std::int32_t handle);

}  // namespace mlinstances
