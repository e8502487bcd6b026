/*
 * Turns a run of equally wide slots into a list of texts and looks entries up without a range
 * error.
 */
#include "app/data/Payouts.h"

#include "app/data/RecordField.h"

namespace payouts {

QStringList read(QByteArrayView record, qsizetype offset, int count, qsizetype width)
{
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView slot = field::bytes(record, offset + i * width, width);
        // Skipped slots leave no gap: with the first of three slots all zeros, the second becomes
        // entry 0.
        if (slot.isEmpty() || field::isAllZeros(slot))
            continue;
        entries.append(field::text(slot, 0, width));
    }
    return entries;
}

QString at(const QStringList& entries, qsizetype index)
{
    return index >= 0 && index < entries.size() ? entries.at(index) : QString();
}

}  // namespace payouts
