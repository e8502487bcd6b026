#pragma once

#include "tools/datagen/Layout.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

namespace datagen {

// One record of the layout from a description of named fields. Fields not named are blank,
// payout slots not named all zeros; the record ends in CR LF. A value that cannot be encoded
// (an object that is no {"hex": ...} of whole bytes) is left blank and told in problems.
QByteArray encodeRecord(const Layout& layout, const QJsonObject& description, QStringList* problems = nullptr);

}  // namespace datagen
