#pragma once

#include "platform/unlha32/Unlha32.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The data file of that name among an archive's files decoded into memory: the last of exactly
// that name, or else the last whose name differs only in the case of its letters (some tools
// store "jracden1.dat"), as extracting them into one folder would leave it; null when none.
const QByteArray* findDataMember(const QList<unlha32::MemberFile>& files, const QString& name);
