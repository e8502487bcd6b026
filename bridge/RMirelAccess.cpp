/*
 * Forwards start-up and the choice of engine library to the message table and engine binding.
 */
#include "bridge/RMirelAccess.h"

#include "bridge/EngineBinding.h"
#include "bridge/MessageTable.h"

void InitRMirelAccessDLL()
{
    messagetable::load();
}

void RMirelAccessSetEngineLibrary(const QString& path)
{
    bridge::setEngineLibraryPath(path);
}
