/*
 * Keeps a process-wide flag that counts only while a Qt application object exists.
 */
#include "engine/devices/OwnApplication.h"

#include <QCoreApplication>

namespace {
bool g_ownApplication = false;
}  // namespace

void markOwnHostApplication()
{
    g_ownApplication = true;
}

bool isOwnHostApplication()
{
    return g_ownApplication && QCoreApplication::instance();
}
