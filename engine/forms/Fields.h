#pragma once

#include "engine/forms/EditMask.h"

#include <QByteArray>
#include <QByteArrayView>

class MlPage;

// The named fields of a loaded page: lookup, formatting and value storage. page may be null
// (no page loaded): every lookup then finds nothing.
namespace mlfields {

// The index of the first valid record of the kind whose definition starts with name and a TAB;
// for BIG also not fixed and, with content above 0, of that content type. -70 when none.
int find(const MlPage* page, int kind, QByteArrayView name, int content = 0);

int setText(MlPage* page, QByteArrayView name, QByteArrayView value, const MlEditSettings& settings);
int setGridRow(MlPage* page, QByteArrayView name, int row, QByteArrayView value, const MlEditSettings& settings,
               char separator);
int setBig(MlPage* page, QByteArrayView name, int content, QByteArrayView value);

// The stored value of a DATA field, assembled from its slots.
QByteArray dataValue(const MlPage& page, int index);
// The field's box as "left,top,right,bottom" in hundredths of a millimetre.
int point(const MlPage* page, QByteArrayView name, QByteArray& text);

}  // namespace mlfields
