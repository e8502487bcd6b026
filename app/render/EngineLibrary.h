#pragma once

#include "engine/include/mlreport.h"

#include <QLibrary>
#include <QString>

// The report engine MLREPORT, loaded from a folder and bound by ordinal as every caller of the
// engine binds it. A call the library does not provide stays null.
class EngineLibrary {
public:
    // Loads the library; ok() tells whether every call this program needs was found.
    explicit EngineLibrary(const QString& folder);

    bool ok() const { return m_missing.isEmpty(); }
    // What could not be loaded or bound, for the message.
    const QString& missing() const { return m_missing; }

    decltype(&::mlCreate) create = nullptr;
    decltype(&::mlCreateBitmap) createBitmap = nullptr;
    decltype(&::mlGetOpenError) openError = nullptr;
    decltype(&::mlGetLong) getLong = nullptr;
    decltype(&::mlSetForm) setForm = nullptr;
    decltype(&::mlSetFieldText) setFieldText = nullptr;
    decltype(&::mlSetFieldGrid) setFieldGrid = nullptr;
    decltype(&::mlStartDoc) startDoc = nullptr;
    decltype(&::mlDrawForm) drawForm = nullptr;
    decltype(&::mlDrawGraph) drawGraph = nullptr;
    decltype(&::mlEndPage) endPage = nullptr;
    decltype(&::mlEndDoc) endDoc = nullptr;
    decltype(&::mlClose) close = nullptr;

private:
    template <typename F> void bind(F& function, int ordinal, const char* name);

    QLibrary m_library;
    decltype(&::mlProcByOrdinal) m_lookup = nullptr;
    QString m_missing;
};
