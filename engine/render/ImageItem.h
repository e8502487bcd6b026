#pragma once

#include <QByteArray>
#include <QList>

class MlPage;
struct MlRenderTarget;

// Draws the image item of a page: its definition's tokens after the name are the operation
// (1 AND, else copy), the resolution and the fixed file name; a field draws the file set for it,
// looked up in the image folder first. Bitmaps of fixed items are stretched, of fields as the
// stretch flag says; a name ending in "WMF" or "EMF" is a metafile played into the item's box. A
// missing or unreadable file, and a record instance, draw nothing.
void mlDrawImageItem(MlRenderTarget& target, const MlPage& page, int index);

// The file names of the page's fixed image items, in the order of the page's items; a record
// instance embeds these files when the form is loaded.
QList<QByteArray> mlFixedImageNames(const MlPage& page);
