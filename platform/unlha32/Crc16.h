#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace unlha32 {

// The CRC of LHA archives (CRC-16, polynomial 0x8005 reflected, initial value 0),
// continued from crc over the bytes.
quint16 crc16(quint16 crc, QByteArrayView bytes);

}  // namespace unlha32
