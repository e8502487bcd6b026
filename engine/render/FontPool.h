#pragma once

#include "engine/render/TextFonts.h"

#include <memory>

// The font pair of a text style at an output size, made once for the process and kept while
// pages of any instance use it: making a pair resolves two faces and reads the tables of a
// vertical face, and a page uses the same few styles as the page before it. Pairs are kept on the
// application's thread only, and let go of when the application ends.
std::shared_ptr<const MlTextFont> mlPooledFont(const MlFontKey& key, const MlFontEntry& entry,
                                               const MlRenderState& state, bool embeddedFaces = false);

// The face of `font` at `pixelSize`, made from the face at the size it was first asked for: no
// lookup in the font database for a further size. For devices that embed faces (a PDF), where a
// size made so draws the same outlines; a rasterising device would draw a size made so otherwise.
QRawFont mlFaceAtSize(const QFont& font, qreal pixelSize);
