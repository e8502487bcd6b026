/*
 * Passes on libcups' last IPP status as a plain number.
 */
#include "platform/spooler/SpoolerError.h"

#include <cups/cups.h>

namespace spooler {

int lastServerStatus()
{
    return static_cast<int>(cupsLastError());
}

}  // namespace spooler
