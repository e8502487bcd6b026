#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

namespace gdi {
class DeviceContext;
}

// Plays an enhanced metafile into a box of the context: the file is turned into SVG by libemf2svg
// and the SVG drawn by QtSvg at the box's size. 0; ML_ERR_PARAMETER for an empty box;
// ML_ERR_FILE_OPEN when no ordinary file is there; ML_ERR_FILE_READ for a file too large, short
// or unsound (mlMetafileSound) or one the player refuses; ML_ERR_BITMAP when drawing fails.
int mlDrawMetafile(gdi::DeviceContext& dc, const QString& path, const QRect& box);
// The same for the bytes of a metafile, which the player reads where they are.
int mlDrawMetafileBytes(gdi::DeviceContext& dc, const QByteArray& contents, const QRect& box);
