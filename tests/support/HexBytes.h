#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <string>

namespace testsupport {

// Bytes as hex pairs ("ed 40 87 90"), so that a failure shows which byte differs.
inline std::string hexBytes(QByteArrayView bytes)
{
    return bytes.toByteArray().toHex(' ').toStdString();
}

}  // namespace testsupport
