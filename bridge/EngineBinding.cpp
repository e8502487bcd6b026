/*
 * Loads the report engine's library and hands out its functions as a table of typed pointers. The
 * first engine() call does the loading and keeps the result, a failure included, so later calls do
 * not try again. setEngineLibraryPath drops that result, and the next engine() call loads from the
 * new path. One mutex guards both.
 */
#include "bridge/EngineBinding.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <optional>

namespace bridge {
namespace {

using ProcByOrdinal = void* (*)(int32_t);

// The engine ships beside the bridge, in the program's bin folder.
QString defaultEnginePath()
{
    // dladdr finds the library file that contains this very function, and with it the folder; if
    // that fails, the bare name leaves the search to the library loader.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&defaultEnginePath), &info) || !info.dli_fname)
        return QStringLiteral("MLREPORT");
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/MLREPORT");
}

template <typename F> bool bind(ProcByOrdinal lookup, int32_t ordinal, F& call)
{
    // The cast is unchecked: the ordinal must belong to the function whose type the field has.
    call = reinterpret_cast<F>(lookup(ordinal));
    return call != nullptr;
}

std::optional<EngineCalls> load(const QString& path)
{
    // The library stays loaded: instances and the contexts drawn on live in it.
    QLibrary library(path);
    const auto lookup = reinterpret_cast<ProcByOrdinal>(library.resolve("mlProcByOrdinal"));
    if (!lookup)
        return std::nullopt;
    EngineCalls calls;
    // The chain stops at the first ordinal not found, and load then returns nothing, so a table
    // with a required call missing is not handed out.
    const bool bound = bind(lookup, ML_ORD_CREATE, calls.create) && bind(lookup, ML_ORD_SET_FORM, calls.setForm)
        && bind(lookup, ML_ORD_GET_LONG, calls.getLong) && bind(lookup, ML_ORD_SET_DEV_MODE, calls.setDevMode)
        && bind(lookup, ML_ORD_START_DOC, calls.startDoc) && bind(lookup, ML_ORD_SET_LONG, calls.setLong)
        && bind(lookup, ML_ORD_SET_STRING, calls.setString) && bind(lookup, ML_ORD_SET_FIELD_TEXT, calls.setFieldText)
        && bind(lookup, ML_ORD_DRAW_FORM, calls.drawForm) && bind(lookup, ML_ORD_END_PAGE, calls.endPage)
        && bind(lookup, ML_ORD_END_DOC, calls.endDoc) && bind(lookup, ML_ORD_CLOSE, calls.close);
    if (!bound)
        return std::nullopt;
    // Results are ignored here: these three may stay null, and callers must test them before a
    // call.
    bind(lookup, ML_ORD_GET_OPEN_ERROR, calls.openError);
    bind(lookup, ML_ORD_ABORT_DOC, calls.abortDoc);
    bind(lookup, ML_ORD_CREATE_BITMAP, calls.createBitmap);
    return calls;
}

struct Binding {
    std::mutex lock;
    std::optional<QString> path;
    // The outer optional tells whether loading was tried, the inner one whether it succeeded.
    std::optional<std::optional<EngineCalls>> loaded;
};

Binding& binding()
{
    static Binding instance;
    return instance;
}

}  // namespace

const EngineCalls* engine()
{
    Binding& b = binding();
    const std::lock_guard guard(b.lock);
    if (!b.loaded)
        b.loaded = load(b.path.value_or(defaultEnginePath()));
    return *b.loaded ? &**b.loaded : nullptr;
}

void setEngineLibraryPath(const QString& path)
{
    Binding& b = binding();
    const std::lock_guard guard(b.lock);
    b.path = path;
    // Pointers that engine() returned earlier point into this value and must not be used after the
    // reset.
    b.loaded.reset();
}

}  // namespace bridge
