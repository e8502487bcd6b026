#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The main window's outer size whenever its position was restored from the profile.
inline constexpr QSize kRestoredSize(230, 170);

// "left,top,right,bottom" as the profile keeps the main window's normal position;
// right and bottom are exclusive, as a Windows rectangle's are.
QString formatWindowRect(const QRect& rect);
// Nothing unless the text holds all four numbers.
std::optional<QRect> parseWindowRect(const QString& text);
