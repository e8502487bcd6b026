#pragma once

#include <QString>

// The program's string table (app/resources/strings.tsv): each text under its resource id.
// An id without a text gives an empty text.
QString loadString(int id);
