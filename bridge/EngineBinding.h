#pragma once

#include "engine/include/mlreport.h"

#include <QString>

namespace bridge {

// The engine calls the report printer makes, bound by ordinal through the engine's lookup.
struct EngineCalls {
    decltype(&mlCreate) create = nullptr;
    decltype(&mlSetForm) setForm = nullptr;
    decltype(&mlGetLong) getLong = nullptr;
    decltype(&mlSetDevMode) setDevMode = nullptr;
    decltype(&mlStartDoc) startDoc = nullptr;
    decltype(&mlSetLong) setLong = nullptr;
    decltype(&mlSetString) setString = nullptr;
    decltype(&mlSetFieldText) setFieldText = nullptr;
    decltype(&mlDrawForm) drawForm = nullptr;
    decltype(&mlEndPage) endPage = nullptr;
    decltype(&mlEndDoc) endDoc = nullptr;
    decltype(&mlClose) close = nullptr;
    // Ours beyond those, null when the engine does not offer them: why a print failed, giving up a
    // document, and the bitmap of a page.
    decltype(&mlGetOpenError) openError = nullptr;
    decltype(&mlAbortDoc) abortDoc = nullptr;
    decltype(&mlCreateBitmap) createBitmap = nullptr;
};

// The engine, loaded on first use from the library set last (by default MLREPORT beside this
// library) and kept for the life of the process; null when it cannot be loaded or lacks a call.
const EngineCalls* engine();
void setEngineLibraryPath(const QString& path);

}  // namespace bridge
