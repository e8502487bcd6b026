/*
 * Saves the old variable before overwriting it, and drops libcups's chosen server after each
 * change so that the next call picks it anew.
 */
#include "CupsTest.h"

#include <cups/cups.h>

ScopedCupsEnvironment::ScopedCupsEnvironment(const char* name, const QByteArray& value)
    : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
{
    qputenv(name, value);
    cupsSetServer(nullptr);
}

ScopedCupsEnvironment::~ScopedCupsEnvironment()
{
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
    cupsSetServer(nullptr);
}
