#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The texts a caller and the print dialog exchange through the caller's buffer.
namespace mlprintdialog {

// The numbers the dialog opens with, each within 0 to 32767 so that it comes back as the short
// the result text holds.
struct Presets {
    int minPage = 0;
    int maxPage = 0;
    int firstPage = 0;
    int lastPage = 0;
    int copies = 1;
};

// "min,max,first,last,copies", each part optional: parsing stops at the first empty part, and a
// part counts with its first 9 characters read as a decimal number (0 when it has no digits).
// With all five given the range is kept within the limits. Copies are at least 1.
Presets parsePresets(QByteArrayView text);

// "<device>,<first>,<last>,<copies>".
QByteArray choiceText(QByteArrayView device, int firstPage, int lastPage, int copies);

}  // namespace mlprintdialog
