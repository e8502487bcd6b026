#pragma once

#include "engine/include/mlreport.h"

#include <cstdint>

class MlContext;

namespace mlinstances {

// mlCreate and mlOpen: the new handle, or -1 with the reason kept as the open error.
std::int32_t create(int kind, MLHWND window, MLHDC printerDC, MLHDC windowDC, bool openOnly);
// The live instance of a handle, or null.
MlContext* find(std::int32_t handle);
// 0, or -3 for a handle that is not a live instance.
int close(std::int32_t handle);

}  // namespace mlinstances
