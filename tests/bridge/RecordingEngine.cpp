/*
 * Stands in for the report engine's library: the caller asks mlProcByOrdinal for a function and
 * gets a wrapper with the same signature. The wrapper calls the real engine, notes name, arguments
 * and result in one shared list, and hands the result back unchanged. Tests clear the list before
 * an action and read it afterwards. A mutex guards each access to the list.
 */
#include "tests/bridge/RecordingEngine.h"

#include "engine/include/mlreport.h"
#include "platform/sjis/Sjis.h"

#include <QLibrary>
#include <QMutex>

namespace {

struct Recorder {
    QMutex lock;
    QList<RecordedCall> calls;
};

// Created on first use, which C++ makes thread-safe, so no order of static initialisation matters.
Recorder& recorder()
{
    static Recorder instance;
    return instance;
}

// The engine is loaded and its entry point looked up once. The pointer outlives the local
// QLibrary, whose destructor does not unload the library. Gives null if the entry point cannot be
// resolved.
void* realCall(int32_t ordinal)
{
    static const auto lookup = [] {
        QLibrary engine(QStringLiteral(MLREPORT_LIBRARY));
        return reinterpret_cast<void* (*)(int32_t)>(engine.resolve("mlProcByOrdinal"));
    }();
    return lookup ? lookup(ordinal) : nullptr;
}

// Callers pass the type taken from the engine's header with decltype, so the cast follows the
// declaration there. The ordinal must belong to that same function, which the compiler cannot
// check.
template <typename F> F real(int32_t ordinal)
{
    return reinterpret_cast<F>(realCall(ordinal));
}

// Turns the engine's Shift JIS bytes into Unicode for comparison. A null pointer gets a text of
// its own, to tell it from an empty string.
QString argument(const char* text)
{
    return text ? sjis::toUnicode(QByteArrayView(text)) : QStringLiteral("(null)");
}

QString argument(long long number)
{
    return QString::number(number);
}

// Returns the result it was given, so a wrapper can note and return in one statement. The
// arguments keep their order, and the record is built before the lock is taken, to hold it only
// for the append.
template <typename... A> int32_t note(const char* name, int32_t result, A... arguments)
{
    RecordedCall call{QString::fromLatin1(name), {argument(arguments)...}, result};
    const QMutexLocker guard(&recorder().lock);
    recorder().calls.append(call);
    return result;
}

// Width, height and path are passed on but not noted.
int32_t create(int32_t kind, MLHWND window, MLHDC printerDC, MLHDC windowDC, int32_t width, int32_t height,
               const char* path)
{
    const int32_t r = real<decltype(&mlCreate)>(ML_ORD_CREATE)(kind, window, printerDC, windowDC, width, height, path);
    return note("mlCreate", r, (long long)kind, (long long)window, (long long)printerDC, (long long)windowDC);
}

int32_t setForm(int32_t h, const char* file, int32_t page, const char* key, int32_t scale, int32_t x, int32_t y)
{
    const int32_t r = real<decltype(&mlSetForm)>(ML_ORD_SET_FORM)(h, file, page, key, scale, x, y);
    return note("mlSetForm", r, file, (long long)page, key, (long long)scale, (long long)x, (long long)y);
}

// The real call is an argument of note, so it has finished before anything is recorded. The handle
// h is left out of the record here and in the other wrappers, which puts the first argument after
// it at index 0.
int32_t getLong(int32_t h, int32_t id)
{
    return note("mlGetLong", real<decltype(&mlGetLong)>(ML_ORD_GET_LONG)(h, id), (long long)id);
}

int32_t setDevMode(int32_t h, int32_t mode, const char* printer, const char* settings)
{
    const int32_t r = real<decltype(&mlSetDevMode)>(ML_ORD_SET_DEV_MODE)(h, mode, printer, settings);
    return note("mlSetDevMode", r, (long long)mode, printer, settings);
}

int32_t startDoc(int32_t h, const char* name, const char* output)
{
    return note("mlStartDoc", real<decltype(&mlStartDoc)>(ML_ORD_START_DOC)(h, name, output), name, output);
}

int32_t setLong(int32_t h, int32_t id, int32_t value)
{
    return note("mlSetLong", real<decltype(&mlSetLong)>(ML_ORD_SET_LONG)(h, id, value), (long long)id,
                (long long)value);
}

int32_t setString(int32_t h, int32_t id, const char* text)
{
    return note("mlSetString", real<decltype(&mlSetString)>(ML_ORD_SET_STRING)(h, id, text), (long long)id, text);
}

// Noted as name, then value; the demo day test finds the field name at index 0.
int32_t setFieldText(int32_t h, const char* name, const char* value)
{
    return note("mlSetFieldText", real<decltype(&mlSetFieldText)>(ML_ORD_SET_FIELD_TEXT)(h, name, value), name, value);
}

int32_t drawForm(int32_t h, int32_t part)
{
    return note("mlDrawForm", real<decltype(&mlDrawForm)>(ML_ORD_DRAW_FORM)(h, part), (long long)part);
}

int32_t endPage(int32_t h)
{
    return note("mlEndPage", real<decltype(&mlEndPage)>(ML_ORD_END_PAGE)(h));
}

int32_t endDoc(int32_t h)
{
    return note("mlEndDoc", real<decltype(&mlEndDoc)>(ML_ORD_END_DOC)(h));
}

int32_t closeInstance(int32_t h)
{
    return note("mlClose", real<decltype(&mlClose)>(ML_ORD_CLOSE)(h));
}

// Erases the signature, so a wrapper that differs from the engine's declaration would still
// compile and only go wrong when called.
template <typename F> void* address(F* function)
{
    return reinterpret_cast<void*>(function);
}

}  // namespace

// Returns a copy made under the lock, so later calls or a clear do not change the list the test
// holds.
QList<RecordedCall> recordedEngineCalls()
{
    const QMutexLocker guard(&recorder().lock);
    return recorder().calls;
}

void clearRecordedEngineCalls()
{
    const QMutexLocker guard(&recorder().lock);
    recorder().calls.clear();
}

// Only the calls the bridge binds are recorded; the rest are the engine's own.
extern "C" PERTN_RECORDING_ENGINE_API void* mlProcByOrdinal(int32_t ordinal)
{
    // A function needs both a wrapper and a case here to be recorded; any other ordinal gets the
    // engine's own address.
    switch (ordinal) {
    case ML_ORD_CREATE:
        return address(&create);
    case ML_ORD_SET_FORM:
        return address(&setForm);
    case ML_ORD_GET_LONG:
        return address(&getLong);
    case ML_ORD_SET_DEV_MODE:
        return address(&setDevMode);
    case ML_ORD_START_DOC:
        return address(&startDoc);
    case ML_ORD_SET_LONG:
        return address(&setLong);
    case ML_ORD_SET_STRING:
        return address(&setString);
    case ML_ORD_SET_FIELD_TEXT:
        return address(&setFieldText);
    case ML_ORD_DRAW_FORM:
        return address(&drawForm);
    case ML_ORD_END_PAGE:
        return address(&endPage);
    case ML_ORD_END_DOC:
        return address(&endDoc);
    case ML_ORD_CLOSE:
        return address(&closeInstance);
    default:
        return realCall(ordinal);
    }
}
