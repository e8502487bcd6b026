#pragma once

#include <QByteArrayView>
#include <QStringList>

// Payout entries of the results and payout files: fixed-width slots, all-zero slots empty.
namespace payouts {

// Reads count slots of the given width from offset, skipping those of nothing but zeros.
QStringList read(QByteArrayView record, qsizetype offset, int count, qsizetype width);
// The entry at the index, or an empty text when the index is outside the list.
QString at(const QStringList& entries, qsizetype index);

}  // namespace payouts
