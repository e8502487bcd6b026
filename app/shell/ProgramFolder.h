#pragma once

#include <QString>

// The folder of the program's own file, wherever it was started from; the libraries it loads
// for the windows and for rendering sit there.
QString programFolder();
