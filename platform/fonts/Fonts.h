#pragma once

#include <QString>

namespace fonts {

// The faces the windows and forms are designed with.
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// The face every other face that is not installed resolves to.
inline const QString kFallbackFace = QStringLiteral("IPAMincho");

// Registers the IPA faces as substitutes of the four faces and of their vertical "@" forms, and
// makes any face that is neither installed nor substituted resolve to kFallbackFace. Call it
// before the first font is resolved: Qt keeps what it resolved before. Calling it again is harmless.
void registerSubstitutes();

// The face that stands in for one of the four names (the name itself for any other face).
QString substituteFor(const QString& family);

// The four faces, and their vertical "@" forms, have a cell (ascent + descent) of exactly one em,
// so a font height of theirs sizes the em; the IPA faces that stand in for them have a taller
// cell (1.076 em for IPAGothic, 1.102 em for IPAMincho). True for a face that stands in so: its
// height is to be taken as its em.
bool sizedByEm(const QString& face);

}  // namespace fonts
