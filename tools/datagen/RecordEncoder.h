#pragma once

#include "tools/datagen/Layout.h"

#include <QByteArray>
#include <QJsonObject>

namespace datagen {

// One record of the layout from a description of named fields. Fields not named are blank,
// payout slots not named all zeros; the record ends in CR LF.
QByteArray encodeRecord(const Layout& layout, const QJsonObject& description);

}  // namespace datagen
