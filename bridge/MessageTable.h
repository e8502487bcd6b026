#pragma once

#include <QString>

// The library's string resources: the report printer's messages by id.
namespace messagetable {

// Reads the table from the library's resources; the first call does, later ones keep it.
void load();
// The message of an id; empty for an id without one or before load.
QString text(int id);
// The id of an error code: 600 - code while -code is below 1000, else -code - 200.
int idOfCode(int code);

}  // namespace messagetable
