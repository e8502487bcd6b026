/*
 * Reads libcups' last status and lets a connection that gave up waiting outrank the caller's
 * error.
 */
#include "platform/spooler/SpoolerError.h"

#include "platform/spooler/CupsHandles.h"

#include <cups/cups.h>

namespace spooler {

int lastServerStatus()
{
    return static_cast<int>(cupsLastError());
}

Error serverError(Error error)
{
    return serverStoppedAnswering() ? Error::ServerNotAnswering : error;
}

}  // namespace spooler
