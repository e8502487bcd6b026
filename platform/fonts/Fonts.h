#pragma once

#include <QString>

namespace fonts {

// The three faces the windows and forms are designed with.
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Registers the IPA faces as substitutes of the three faces. Call once a QGuiApplication exists.
void registerSubstitutes();

// The face that stands in for one of the three names (the name itself for any other face).
QString substituteFor(const QString& family);

}  // namespace fonts
