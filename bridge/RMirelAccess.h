#pragma once

#include "bridge/RMirelAccessApi.h"

#include <QString>

// Registers the library with the running application so that its message table can be read;
// called once at start-up before anything else of the library is used.
RMIRELACCESS_API void InitRMirelAccessDLL();

// Ours: the engine library the report printer binds, in place of MLREPORT beside this library;
// a library that forwards to the engine (a recording one in the tests) is loaded the same way.
// Takes effect at the next print.
RMIRELACCESS_API void RMirelAccessSetEngineLibrary(const QString& path);
