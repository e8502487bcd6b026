#pragma once

#include <QRect>
#include <QString>

namespace gdi {
class DeviceContext;
}

// Plays an enhanced metafile into a box of the context: the file is turned into SVG by libemf2svg
// and the SVG drawn by QtSvg at the box's size. False when the file cannot be read or converted.
bool mlDrawMetafile(gdi::DeviceContext& dc, const QString& path, const QRect& box);
