#pragma once

#include <QByteArrayView>

// The metafile player trusts what a file says of itself: a header's description offset, a
// record's size, a text's or a bitmap's offset and count. This pass reads the record stream first
// and passes only a file whose every record lies within the bytes present, is at least as long as
// its fixed fields, and whose every offset, count and object index inside lies within its
// record: a header first and no other, records of whole 32-bit words, an end record last.
// Bitmaps inside must be uncompressed or bit fields with all their pixels present.
bool mlMetafileSound(QByteArrayView bytes);
