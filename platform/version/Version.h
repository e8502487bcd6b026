#pragma once

#include <QString>

namespace version {

// The product version of the program's own file, "2.27".
QString productVersion();

}  // namespace version
