#pragma once

#include <QString>

namespace fonts {

// Makes every face that is not installed resolve to `face` instead of the system's default
// face, which lacks the Japanese glyphs (a form's text would be drawn as boxes). Generic
// families ("serif", "monospace", ...) keep their system faces. False when the font
// configuration cannot be rebuilt; the old one then stays in force.
bool installFallbackFace(const QString& face);

}  // namespace fonts
