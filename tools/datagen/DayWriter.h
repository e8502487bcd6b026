#pragma once

#include <QJsonObject>
#include <QString>

namespace datagen {

// Writes the data files of a day description into the folder: JRACDEN1.DAT from "raceCard",
// JRACUMAJ.DAT from "horses", JRACSEI1.DAT from "results" and JRACSEIH.DAT from "payouts"
// (or, when that is absent, from the umatan and sanrenpuku of the results' races).
// A section that is absent writes no file, and a description with a value that cannot be
// encoded writes none. Returns an error text, empty on success.
QString writeDay(const QJsonObject& day, const QString& folder);

}  // namespace datagen
