// The exported C interface: handle and argument checks, then the instance does the work.
#include "engine/include/mlreport.h"

#include "engine/devices/PlatformDeviceAccess.h"
#include "engine/forms/ByteText.h"
#include "engine/forms/FormLayout.h"
#include "engine/graph/GraphCall.h"
#include "engine/instance/DevMode.h"
#include "engine/instance/HostApplication.h"
#include "engine/instance/Instances.h"
#include "engine/instance/MlContext.h"
#include "engine/instance/PrintDialog.h"
#include "engine/outputs/JobStatus.h"
#include "engine/outputs/OpenError.h"
#include "engine/outputs/RecordedCalls.h"
#include "engine/render/DibDrawing.h"
#include "platform/fonts/Fonts.h"

#include <cstring>
#include <mutex>

namespace {

constexpr std::size_t kMaxFieldName = 30;
constexpr std::size_t kMaxBarcode = 50;
constexpr std::size_t kMaxImageName = 256;
constexpr std::size_t kMaxGraphData = 32768;

// Counting stops at high + 1, so an overlong text is refused without being read to its end: with a
// high of 30, a text of 40 bytes counts as 31. Null fails even where low is 0, so a caller with an
// optional text tests for null first.
bool lengthWithin(const char* text, std::size_t low, std::size_t high)
{
    if (!text)
        return false;
    const std::size_t length = strnlen(text, high + 1);
    return length >= low && length <= high;
}

// The limit counts bytes, so a double-byte character uses two of the 30.
bool fieldName(const char* name)
{
    return lengthWithin(name, 1, kMaxFieldName);
}

// Runs a field call on a live instance with a started document.
template <typename Call> int32_t fieldCall(int32_t handle, bool argumentsValid, Call call)
{
    // The order of the checks decides which code a caller sees: a dead handle is answered first,
    // then a bad argument, then whatever beginFieldCall refuses. The arguments were already judged
    // by the exported function, but that result counts only once the handle is found.
    const MlHandleTable::Call context = mlinstances::find(handle);
    if (!context)
        return context.refusal();
    if (!argumentsValid)
        return ML_ERR_PARAMETER;
    // Any value but 0 goes back to the caller unchanged and the call itself does not run.
    if (const int rc = context->beginFieldCall())
        return rc;
    return call(*context);
}

// The platform's devices, from the first instance on, and the faces the forms name, so every
// drawing resolves them to the installed IPA faces.
void installPlatformDevices()
{
    // Several exports may be the first call of the process, and on several threads. The flag lets
    // one of them do the setup while the others wait for it to end; if the setup throws, the next
    // caller tries again.
    static std::once_flag installed;
    std::call_once(installed, [] {
        startHostApplicationIfNone();
        installDeviceAccess(std::make_unique<PlatformDeviceAccess>());
        fonts::registerSubstitutes();
    });
}

// Runs a document call on a live instance.
template <typename Call> int32_t documentCall(int32_t handle, Call call)
{
    // Unlike fieldCall this neither judges arguments nor runs beginFieldCall, so the instance gets
    // the arguments as they came and decides itself whether the document's state allows the call.
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? call(*context) : context.refusal();
}

}  // namespace

extern "C" {

int32_t mlSetFieldText(int32_t handle, const char* name, const char* value)
{
    // An empty value is accepted here, only null is refused.
    return fieldCall(handle, fieldName(name) && value, [&](MlContext& c) { return c.setFieldText(name, value); });
}

int32_t mlSetFieldGrid(int32_t handle, const char* name, int32_t row, const char* value)
{
    // Rows count from 1. The value must hold at least one byte, unlike in mlSetFieldText, and its
    // pointer is tested before that byte is read.
    const bool valid = row >= 1 && row <= mlform::kGridRows && fieldName(name) && value && *value;
    return fieldCall(handle, valid, [&](MlContext& c) { return c.setFieldGrid(name, row, value); });
}

int32_t mlSetFieldBarcode(int32_t handle, const char* name, const char* code, char* result)
{
    // The code takes 1 to 50 bytes, and the result buffer is required because the instance is
    // handed it along with the code.
    const bool valid = fieldName(name) && lengthWithin(code, 1, kMaxBarcode) && result;
    return fieldCall(handle, valid, [&](MlContext& c) { return c.setFieldBarcode(name, code, result); });
}

int32_t mlSetFieldImage(int32_t handle, const char* name, const char* file)
{
    const bool valid = fieldName(name) && lengthWithin(file, 1, kMaxImageName);
    // Images and graphs share setFieldBig; the content constant tells the instance which of the
    // two the text stands for, a file name here and graph data in mlSetFieldGraph.
    return fieldCall(handle, valid, [&](MlContext& c) { return c.setFieldBig(name, mlform::big::kImage, file); });
}

int32_t mlSetFieldGraph(int32_t handle, const char* name, const char* data)
{
    const bool valid = fieldName(name) && lengthWithin(data, 1, kMaxGraphData);
    return fieldCall(handle, valid, [&](MlContext& c) { return c.setFieldBig(name, mlform::big::kGraph, data); });
}

int32_t mlSetLong(int32_t handle, int32_t id, int32_t value)
{
    // The four calls that set or get a value by id skip beginFieldCall, so they are not held to
    // its conditions. Ids, values and pointers are passed on for the instance to judge.
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? context->setLong(id, value) : context.refusal();
}

int32_t mlSetString(int32_t handle, int32_t id, const char* text)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? context->setString(id, text) : context.refusal();
}

int32_t mlGetLong(int32_t handle, int32_t id)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? context->getLong(id) : context.refusal();
}

int32_t mlGetString(int32_t handle, int32_t id, char* buffer)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? context->getString(id, buffer) : context.refusal();
}

int32_t mlGetFieldPoint(int32_t handle, const char* name, char* buffer)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    if (!context)
        return context.refusal();
    // Tested after the handle, so a dead handle gives its refusal even with null pointers, in the
    // same order as fieldCall.
    if (!name || !buffer)
        return ML_ERR_PARAMETER;
    return context->fieldPoint(QByteArrayView(name), buffer);
}

int32_t mlOpen(int32_t kind, MLHWND window, MLHDC printerDC, MLHDC windowDC)
{
    // The devices go in before the instance is made, so that they are there from its first use on.
    // Later calls pass through at once.
    installPlatformDevices();
    return mlinstances::create(kind, window, printerDC, windowDC, true);
}

int32_t mlCreate(int32_t kind, MLHWND window, MLHDC printerDC, MLHDC windowDC, int32_t width, int32_t height,
                 const char* path)
{
    installPlatformDevices();
    // The false here, against the true in mlOpen, is what separates the two ways of making an
    // instance; only this one also hands over a size and a path.
    return mlinstances::create(kind, window, printerDC, windowDC, false, {width, height, path});
}

int32_t mlCreateBitmap(int32_t handle, int32_t width, int32_t height)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? context->createBitmap(width, height) : context.refusal();
}

int32_t mlClose(int32_t handle)
{
    // The handle goes straight to close without a find, so the answer for a dead handle is also
    // the one close gives.
    return mlinstances::close(handle);
}

int32_t mlSetForm(int32_t handle, const char* fileName, int32_t pageNumber, const char* pageKey, int32_t scale,
                  int32_t offsetX, int32_t offsetY)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    // Nothing is checked here but the handle; the page may be named by number or key, and both go
    // on as given.
    return context ? context->setForm(fileName, pageNumber, pageKey, scale, offsetX, offsetY) : context.refusal();
}

int32_t mlStartDoc(int32_t handle, const char* docName, const char* outputName)
{
    // The lambda may capture by reference, as documentCall runs it before returning and does not
    // keep it.
    return documentCall(handle, [&](MlContext& c) { return c.startDoc(docName, outputName); });
}

int32_t mlEndPage(int32_t handle)
{
    return documentCall(handle, [](MlContext& c) { return c.endPage(); });
}

int32_t mlEndDoc(int32_t handle)
{
    return documentCall(handle, [](MlContext& c) { return c.endDoc(); });
}

int32_t mlAbortDoc(int32_t handle)
{
    return documentCall(handle, [](MlContext& c) { return c.abortDoc(); });
}

int32_t mlDrawForm(int32_t handle, int32_t part)
{
    // The part must lie between the two constants, both included; drawFormPage tests the same
    // range again for its own callers.
    const bool valid = part >= ML_PART_ALL && part <= ML_PART_VARIABLE;
    return fieldCall(handle, valid, [&](MlContext& c) {
        // The call is recorded before it is drawn, and it is drawn even when recording failed. A
        // recording error then wins over the drawing's result, so the drawing's code is seen only
        // when recording gave 0.
        const int recorded = c.record(mlrecord::drawForm(part));
        const int rc = c.drawForm(part);
        return recorded ? recorded : rc;
    });
}

int32_t mlDrawGraph(int32_t handle, int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height,
                    const char* values, const char* fonts, const char* axis, const char* series, const char* categories)
{
    const auto given = [](const char* text) { return lengthWithin(text, 1, kMaxGraphData); };
    // Each text within the field graph's bound, so a call's points and categories stay few.
    const auto within = [](const char* text) { return !text || lengthWithin(text, 0, kMaxGraphData); };
    // Values, axis and series are required. Categories are required for kind 4 only; for the other
    // kinds they may be null or empty, as the fonts may for every kind, but never longer than the
    // bound.
    const bool valid = kind >= 1 && kind <= 7 && width > 0 && height > 0 && given(values) && given(axis)
        && given(series) && (kind != 4 || given(categories)) && within(fonts) && within(categories);
    // The box's far corner must be a coordinate too.
    const bool boxed = std::int64_t(x) + width <= INT32_MAX && std::int64_t(y) + height <= INT32_MAX;
    // The sums for the far corner are made in 64 bits: x 2147483000 with width 1000 gives
    // 2147484000, which is above INT32_MAX and refused, where a 32-bit sum would overflow.
    return fieldCall(handle, valid && boxed, [&](MlContext& c) {
        // A null text becomes an empty one, so the instance need not tell a missing text from an
        // empty one. The others are copied up to their terminator.
        const auto text = [](const char* t) { return t ? QByteArray(t) : QByteArray(); };
        return c.drawGraph(kind, QRect(x, y, width, height),
                           {text(values), text(fonts), text(axis), text(series), text(categories)});
    });
}

int32_t mlDrawLine(int32_t handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The drawing calls that pass true here leave their coordinates and texts to the instance;
    // fieldCall then refuses only for the handle or for beginFieldCall.
    return fieldCall(handle, true, [&](MlContext& c) { return c.drawLine(x1, y1, x2, y2); });
}

int32_t mlDrawBox(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t radius,
                  int32_t corners)
{
    // The plain and the extended box share one method, and the last argument alone tells them
    // apart; a change to drawBox therefore reaches both exports. The ellipses are paired in the
    // same way.
    return fieldCall(handle, true, [&](MlContext& c) {
        return c.drawBox({left, top, right, bottom}, radius, corners, false);
    });
}

int32_t mlExtDrawBox(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t radius,
                     int32_t corners)
{
    return fieldCall(handle, true, [&](MlContext& c) {
        return c.drawBox({left, top, right, bottom}, radius, corners, true);
    });
}

int32_t mlDrawEllipse(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return fieldCall(handle, true, [&](MlContext& c) { return c.drawEllipse({left, top, right, bottom}, false); });
}

int32_t mlExtDrawEllipse(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return fieldCall(handle, true, [&](MlContext& c) { return c.drawEllipse({left, top, right, bottom}, true); });
}

int32_t mlDrawArc(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                  int32_t yStart, int32_t xEnd, int32_t yEnd, int32_t shape)
{
    return fieldCall(handle, true, [&](MlContext& c) {
        return c.drawArc({left, top, right, bottom}, QPoint(xStart, yStart), QPoint(xEnd, yEnd), shape);
    });
}

int32_t mlDrawPolygon(int32_t handle, int32_t closed, int32_t straight, const char* points)
{
    return fieldCall(handle, true, [&](MlContext& c) { return c.drawPolygon(closed, straight, points); });
}

int32_t mlSetFont(int32_t handle, const char* face, int32_t size, int32_t italic, int32_t bold, int32_t widthPercent,
                  int32_t angle)
{
    // Only a null face is refused here; an empty one goes on to the instance.
    return fieldCall(handle, face != nullptr,
                     [&](MlContext& c) { return c.setFont(face, size, italic, bold, widthPercent, angle); });
}

int32_t mlDrawText(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t charSpacing,
                   int32_t lineSpacing, int32_t align, int32_t direction, int32_t lineMode, int32_t breakRules,
                   int32_t justify, const char* text)
{
    // The values are matched to the fields by position. All of them are int32_t, so a swapped pair
    // would still compile; keep this order in step with the struct.
    const MlTextCallLayout layout{charSpacing, lineSpacing, align, direction, lineMode, breakRules, justify};
    return fieldCall(handle, true, [&](MlContext& c) { return c.drawText({left, top, right, bottom}, layout, text); });
}

int32_t mlExtDrawText(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t align,
                      const char* text)
{
    return fieldCall(handle, true, [&](MlContext& c) {
        return c.extDrawText({left, top, right, bottom}, align, text);
    });
}

int32_t mlDrawBarcode(int32_t handle, int32_t x, int32_t y, int32_t height, const char* widths, int32_t gap,
                      int32_t symbology, int32_t check, int32_t orientation, const char* code, char* result)
{
    // This does not go through fieldCall, so beginFieldCall is not run from here and the pointers
    // are not tested. The result of the instance's method goes back as it is; mlDrawImage works
    // the same way.
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? context->drawBarcode(x, y, height, widths, gap, symbology, check, orientation, code, result)
                   : context.refusal();
}

int32_t mlDrawImage(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t resolution,
                    int32_t operation, const char* fileName)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    return context ? context->drawImage({left, top, right, bottom}, resolution, operation, fileName)
                   : context.refusal();
}

// The raster operation codes of the system that drawDib takes.
int32_t drawDib(MLHWND, MLHDC dc, int32_t scale, int32_t dpi, const char* fileName, int32_t resolution, int32_t x,
                int32_t y, int32_t width, int32_t height, int32_t rasterOp, int32_t stretch)
{
    // Only this code is told apart; any other value of rasterOp sets the same false flag in the
    // placement.
    constexpr int32_t kSourceAnd = 0x008800C6;
    installPlatformDevices();
    // No instance takes part, so the errors are plain numbers rather than a handle's refusal. The
    // name is tested first: a missing name gives -2 even when the context is unknown too.
    if (!fileName || !*fileName)
        return -2;
    // The handle is looked up among the contexts of the process-wide table, so one that a caller
    // made and handed over is found as well. The window argument is not used.
    gdi::DeviceContext* target = deviceAccess().context(dc);
    if (!target)
        return -7;
    const MlDibPlacement placement{scale,       dpi, resolution, QRect(x, y, width, height), rasterOp == kSourceAnd,
                                   stretch != 0};
    return mlDrawDibFile(*target, bytetext::toPath(fileName), placement);
}

int32_t mlGetOpenError(void)
{
    return openError();
}

int32_t mlGetJobStatus(const char* printerName, int32_t jobId)
{
    // The job calls go by printer name and job id, need no instance handle and do not install the
    // platform devices.
    return mljobs::status(printerName, jobId);
}

int32_t mlGetJobInfo(const char* printerName, int32_t jobId, int32_t size, char* buffer)
{
    return mljobs::info(printerName, jobId, size, buffer);
}

int32_t mlSetJobStatus(const char* printerName, int32_t jobId, int32_t command)
{
    return mljobs::setStatus(printerName, jobId, command);
}

int32_t mlGetAllJobInfo(const char* printerName, int32_t size, char* buffer)
{
    return mljobs::allInfo(printerName, size, buffer);
}

int32_t mlPrintDialog(int32_t handle, char* buffer)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    // The buffer is judged only for a live handle; with a dead one the refusal below is returned,
    // whatever the buffer is.
    if (context && !buffer)
        return ML_ERR_PARAMETER;
    return context ? context->printDialog(buffer) : context.refusal();
}

// A caller may ask for a context before it has made any instance.
MLHDC mlGetPrintDC(char* buffer)
{
    installPlatformDevices();
    return mlprintdialog::getPrintDC(buffer);
}

int32_t mlDeletePrintDC(MLHDC dc)
{
    // A delete can also be the first call of the process, so the devices are installed here too.
    installPlatformDevices();
    return mlprintdialog::deletePrintDC(dc);
}

int32_t mlSetDevMode(int32_t handle, int32_t mode, const char* printerName, const char* settings)
{
    const MlHandleTable::Call context = mlinstances::find(handle);
    // Only the settings are required; the printer name may be null and is passed on that way.
    if (context && !settings)
        return ML_ERR_PARAMETER;
    return context ? context->setDevMode(mode, printerName, settings) : context.refusal();
}

// The printer operations need no instance; the platform's printers come with the first call.
int32_t mlGetPrinterName(int32_t size, char* buffer)
{
    installPlatformDevices();
    return mldevmode::printerNames(size, buffer);
}

int32_t mlGetPrinterDevMode(const char* printerName, int32_t size, char* buffer)
{
    installPlatformDevices();
    return mldevmode::printerDevMode(printerName, size, buffer);
}

int32_t mlMakeDevFile(const char* printerName, const char* fileName)
{
    installPlatformDevices();
    return mldevmode::makeDevFile(printerName, fileName);
}

}  // extern "C"
