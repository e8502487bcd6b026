#include "app/data/RaceKey.h"

#include "app/data/RecordField.h"

RaceKey RaceKey::fromRecord(QByteArrayView record)
{
    // The six fields adjoin and fill kLength exactly: 4 + 4 + 2 + 2 + 2 + 2 = 16 bytes.
    RaceKey key;
    key.year = field::text(record, 0, 4);
    key.monthDay = field::text(record, 4, 4);
    key.jyoCode = field::number(record, 8, 2);
    key.kai = field::text(record, 10, 2);
    key.nichi = field::text(record, 12, 2);
    key.raceNum = field::number(record, 14, 2);
    return key;
}
