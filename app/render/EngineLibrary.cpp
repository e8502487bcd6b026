/*
 * Loads the engine and fills one function pointer per call, each looked up by ordinal through
 * mlProcByOrdinal, the one function resolved by name. Whatever fails ends up in the missing text,
 * and ok() is simply that this text is empty, so callers check it before using a pointer.
 */
#include "app/render/EngineLibrary.h"

#include <QDir>

EngineLibrary::EngineLibrary(const QString& folder) : m_library(QDir(folder).filePath(QStringLiteral("MLREPORT")))
{
    m_lookup = reinterpret_cast<decltype(m_lookup)>(m_library.resolve("mlProcByOrdinal"));
    if (!m_lookup) {
        m_missing = m_library.errorString();
        return;
    }
    bind(create, ML_ORD_CREATE, "mlCreate");
    bind(createBitmap, ML_ORD_CREATE_BITMAP, "mlCreateBitmap");
    bind(openError, ML_ORD_GET_OPEN_ERROR, "mlGetOpenError");
    bind(getLong, ML_ORD_GET_LONG, "mlGetLong");
    bind(setForm, ML_ORD_SET_FORM, "mlSetForm");
    bind(setFieldText, ML_ORD_SET_FIELD_TEXT, "mlSetFieldText");
    bind(setFieldGrid, ML_ORD_SET_FIELD_GRID, "mlSetFieldGrid");
    bind(startDoc, ML_ORD_START_DOC, "mlStartDoc");
    bind(drawForm, ML_ORD_DRAW_FORM, "mlDrawForm");
    bind(drawGraph, ML_ORD_DRAW_GRAPH, "mlDrawGraph");
    bind(endPage, ML_ORD_END_PAGE, "mlEndPage");
    bind(endDoc, ML_ORD_END_DOC, "mlEndDoc");
    bind(close, ML_ORD_CLOSE, "mlClose");
}

// Goes on after a call that is not found, so that the message names them all, as in "mlGetLong,
// mlClose".
template <typename F> void EngineLibrary::bind(F& function, int ordinal, const char* name)
{
    function = reinterpret_cast<F>(m_lookup(ordinal));
    if (!function)
        m_missing += (m_missing.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1String(name);
}
