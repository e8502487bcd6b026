/*
 * Keeps one process-wide error code; reading it does not clear it.
 */
#include "engine/outputs/OpenError.h"

namespace {
int g_openError = 0;
}

int openError()
{
    return g_openError;
}

void setOpenError(int code)
{
    g_openError = code;
}
