#pragma once

#include "engine/render/TextFonts.h"

#include <memory>

// The font pair of a text style at an output size, made once for the process and kept while
// pages of any instance use it: making a pair resolves two faces and reads the tables of a
// vertical face, and a page uses the same few styles as the page before it. Pairs are kept on the
// application's thread only, and let go of when the application ends.
std::shared_ptr<const MlTextFont> mlPooledFont(const MlFontKey& key, const MlFontEntry& entry,
                                               const MlRenderState& state);
