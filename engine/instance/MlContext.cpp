/*
 * Carries an instance from creation through documents, pages and fields to its release. m_binding
 * names the context drawn on and the reference context; m_render holds a copy for drawing, which
 * has to be renewed when m_binding changes. startDoc() opens a document and its first page,
 * endPage() closes a page, and the next field call opens another through beginFieldCall();
 * endDoc() needs the page ended first. Pen, brush and font settings are kept in members and
 * selected again on each new page. For a record instance calls are also written through record(),
 * which does nothing elsewhere.
 */
#include "engine/instance/MlContext.h"

#include "engine/forms/ByteText.h"
#include "engine/forms/Fields.h"
#include "engine/forms/FormLoader.h"
#include "engine/include/mlreport.h"
#include "engine/outputs/BitmapFile.h"
#include "engine/outputs/MetafileSpool.h"
#include "engine/outputs/OpenError.h"
#include "engine/outputs/RecordFile.h"
#include "engine/outputs/SpoolFiles.h"
#include "engine/render/Coordinates.h"
#include "engine/render/ImageItem.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/sjis/Sjis.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

using namespace mlform;

namespace {

constexpr int kFormColorMode = mlform::fieldOffset(mlform::kHeaderFields, "colorMode");

constexpr int kPixelSizeBase = 144000;
constexpr std::size_t kMaxFolder = 256;
constexpr std::size_t kMaxFormLookupName = 256;
constexpr qsizetype kTextSlotBytes = 32;
// Callers give 33 bytes for a title: a title that fills its whole field in the file loses its last byte.
constexpr qsizetype kMaxTitle = 32;
constexpr std::uint32_t kMaxColor = 0xFFFFFF;
constexpr qsizetype kMaxDocName = 32;
// A longer output path is refused: cut short it would name another file, perhaps in another folder.
constexpr std::size_t kMaxOutputPath = 260;
// "ＭＳ 明朝" in CP932, height 10, width 10, normal weight.
const MlFont kPageFont{"\x82\x6c\x82\x72 \x96\xbe\x92\xa9", 10, 10, 400};

// Page header words.
constexpr int kPaperWord = 11;
constexpr int kOrientationWord = 12;
constexpr int kWidthWord = 13;
constexpr int kHeightWord = 14;
constexpr int kOffsetXWord = 17;
constexpr int kOffsetYWord = 18;

// Form paper codes and the printer paper sizes they stand for.
constexpr std::pair<int, int> kPaperSizes[] = {
    {3, 8}, {4, 12}, {5, 9}, {6, 13}, {7, 11}, {8, 43}, {9, 46}, {10, 45}, {11, 256}, {12, 256},
};

constexpr char kSeparators[] = {'\t', ' ', ',', ':', ';'};

// Hundredths of a millimetre to device pixels, in the steps v * 1000 / (2540000 / resolution).
// Without a resolution there are no pixels; a resolution finer than the step uses v * resolution / 2540.
int hundredthsToPixels(std::int64_t value, int resolution)
{
    if (resolution <= 0)
        return 0;
    // The step is cut to a whole number first: at resolution 600 it is 4233, and a value of 100
    // gives 100000 / 4233 = 23 pixels. The products are 64-bit and the result is capped at
    // INT32_MAX.
    const std::int64_t step = 2540000 / resolution;
    const std::int64_t pixels = step > 0 ? value * 1000 / step : value * resolution / 2540;
    return static_cast<int>(std::min<std::int64_t>(pixels, INT32_MAX));
}

// A bitmap side in hundredths of a millimetre as pixels, in the steps v * 100 / (254000 / resolution).
std::int64_t bitmapPixels(std::int64_t value, int resolution)
{
    // The resolution must be above 0, which createBitmap() checks first. The early rounding shows:
    // 21000 at resolution 600 has step 423 and gives 4964 pixels, while 21000 * 600 / 2540 would
    // give 4960. The result stays 64-bit so that the caller can refuse a side too large for an
    // int.
    const std::int64_t step = 254000 / resolution;
    return step > 0 ? value * 100 / step : value * resolution / 2540;
}

// The folder an output file of kinds 3 to 5 goes to: missing, the instance cannot write it.
bool outputFolderExists(const char* path)
{
    // The path is made absolute first, so a bare file name is checked against the current folder.
    return QFileInfo(QFileInfo(bytetext::toPath(path)).absolutePath()).isDir();
}

bool outputPathFits(const char* path)
{
    // strnlen stops at 261 bytes, so a path of 260 fits, one of 261 does not, and a longer one is
    // not read to its end.
    return strnlen(path, kMaxOutputPath + 1) <= kMaxOutputPath;
}

// A length in twips as tenths of a millimetre.
std::int32_t twipsToTenthsMm(std::int32_t twips)
{
    return static_cast<std::int32_t>(mlTwipsToHundredthsMm(twips) / 10);
}

std::int32_t offsetToTwips(std::int32_t hundredthsMm)
{
    // The origin moves against the offset: a positive offset gives a negative origin.
    return static_cast<std::int32_t>(-mlHundredthsMmToTwips(hundredthsMm));
}

QByteArray leading(const char* text, qsizetype bytes)
{
    // Reads at most the given number of bytes, so the text needs no terminator within them.
    return QByteArray(text, qsizetype(strnlen(text, std::size_t(bytes))));
}

bool copyOut(QByteArrayView text, char* buffer)
{
    // An empty view may have no data at all, and memcpy must not be given a null source.
    std::copy_n(text.data(), text.size(), buffer);
    // The buffer must have room for text.size() + 1 bytes: 33 for the longest title.
    buffer[text.size()] = '\0';
    return true;
}

}  // namespace

int MlContext::create(const Creation& creation)
{
    m_binding.kind = creation.kind;
    m_binding.window = creation.window;
    // The ownership flags are taken before anything can fail, and bindOutput() stores the contexts
    // before its own checks, so that release() gives them back after a failed creation.
    m_ownsWindowDC = creation.ownsWindowDC;
    m_ownsDefaultPrinterDC = creation.ownsDefaultPrinterDC;
    m_opened = true;
    if (const int rc = bindOutput(creation))
        return rc;
    m_scale = 100;
    if (const int rc = prepareDrawingContext())
        return rc;
    m_render.binding = m_binding;
    m_render.scale = m_scale;
    // A missing or empty path passes here and is refused with ML_ERR_PARAMETER by the kind's own
    // check below.
    if (creation.kind >= ML_KIND_BITMAP && creation.path && *creation.path && !outputFolderExists(creation.path))
        return ML_ERR_FILE_CREATE;
    if (creation.kind == ML_KIND_BITMAP) {
        if (!creation.path || !*creation.path || !outputPathFits(creation.path))
            return ML_ERR_PARAMETER;
        if (!mlspoolfiles::outputWritable(creation.path))
            return ML_ERR_FILE_CREATE;
        m_outputPath = creation.path;
        return createBitmap(creation.width, creation.height);
    }
    if (creation.kind == ML_KIND_METAFILE)
        return setUpMetafile(creation);
    if (creation.kind == ML_KIND_RECORD)
        return setUpRecord(creation);
    return 0;
}

MlContext::MlContext() = default;

MlContext::~MlContext()
{
    release();
}

int MlContext::bindOutput(const Creation& creation)
{
    MlDeviceAccess& devices = deviceAccess();
    // A printer instance draws and refers by the same device, so both resolutions are equal.
    // Without a context it is created all the same, and choosePrinterForDocument() finds one at
    // startDoc().
    if (creation.kind == ML_KIND_PRINTER) {
        m_binding.referenceDC = 0;
        if (!creation.printerDC)
            return 0;
        m_binding.drawDC = creation.printerDC;
        const int resolution = devices.caps(creation.printerDC, MlCap::LogPixelsX);
        if (resolution <= 0)
            return ML_ERR_OPEN_PRINTER_RESOLUTION;
        m_binding.drawResolution = m_binding.referenceResolution = resolution;
        m_binding.drawPixelSize = m_binding.referencePixelSize = kPixelSizeBase / resolution;
        return 0;
    }
    m_binding.drawDC = creation.windowDC;
    m_binding.referenceDC = creation.printerDC;
    const int windowResolution = devices.caps(creation.windowDC, MlCap::LogPixelsX);
    if (windowResolution <= 0)
        return ML_ERR_OPEN_WINDOW_RESOLUTION;
    const int printerResolution = devices.caps(creation.printerDC, MlCap::LogPixelsX);
    if (printerResolution <= 0)
        return ML_ERR_OPEN_PRINTER_RESOLUTION;
    // The two resolutions stay apart: with 96 for the window and 600 for the printer the pixel
    // sizes are 1500 and 240.
    m_binding.drawResolution = windowResolution;
    m_binding.referenceResolution = printerResolution;
    m_binding.drawPixelSize = kPixelSizeBase / windowResolution;
    m_binding.referencePixelSize = kPixelSizeBase / printerResolution;
    return 0;
}

int MlContext::prepareDrawingContext()
{
    if (!m_binding.drawDC)
        return 0;
    MlDeviceAccess& devices = deviceAccess();
    const int planes = devices.caps(m_binding.drawDC, MlCap::Planes);
    if (planes <= 0)
        return ML_ERR_OPEN_PRINTER_RESOLUTION;
    const int colors = devices.caps(m_binding.drawDC, MlCap::NumColors);
    // Mode 0 is for one plane with exactly two colours; one plane with 16 colours, or a colour
    // count of -1, gives 1.
    m_colorMode = planes == 1 && colors == 2 ? 0 : 1;
    devices.setPixelMapping(m_binding.drawDC);
    return 0;
}

void MlContext::release()
{
    // These two come first: they put the saved context back into m_binding.drawDC, so what is
    // released below is the instance's own context and not a page or a bitmap. With the flags
    // cleared at the end, a second call releases nothing twice.
    dropMetafilePage();
    dismantleBitmap();
    MlDeviceAccess& devices = deviceAccess();
    if (m_ownsWindowDC)
        devices.releaseWindowDC(m_binding.window, m_binding.drawDC);
    if (m_ownsChosenPrinterDC)
        devices.deleteDC(m_binding.drawDC);
    if (m_ownsDefaultPrinterDC)
        devices.deleteDC(m_binding.referenceDC);
    m_ownsWindowDC = m_ownsChosenPrinterDC = m_ownsDefaultPrinterDC = false;
}

// Without a drawing context the settings are only kept; they are applied once a printer is chosen.
int MlContext::selectPen()
{
    if (!m_binding.drawDC)
        return 0;
    if (!deviceAccess().selectPen(m_binding.drawDC, MlPen{m_penStyle, m_penWidth, effectiveTextColor()}))
        return ML_ERR_PEN;
    deviceAccess().setBkColor(m_binding.drawDC, effectiveBkColor());
    return 0;
}

int MlContext::selectBrush()
{
    // 1000 selects the same brush as 1; m_brush itself keeps 1000.
    const int number = m_brush == 1000 ? 1 : m_brush;
    const MlBrush brush{number, effectiveTextColor(), effectiveBkColor(), m_patterns.bitmap(number)};
    if (!m_binding.drawDC)
        return 0;
    if (!deviceAccess().selectBrush(m_binding.drawDC, brush))
        return ML_ERR_BRUSH;
    deviceAccess().setBkColor(m_binding.drawDC, effectiveBkColor());
    return 0;
}

int MlContext::setLong(int id, std::int32_t value)
{
    // Applied first, so a refused value never reaches the record.
    const int rc = applyLong(id, value);
    return rc ? rc : record(mlrecord::setLong(id, value));
}

int MlContext::applyLong(int id, std::int32_t value)
{
    const auto flag = [&](bool& target) -> int {
        if (value != 0 && value != 1)
            return ML_ERR_PARAMETER;
        target = value == 1;
        return 0;
    };
    MlDeviceAccess& devices = deviceAccess();
    switch (id) {
    case ML_PEN_WIDTH:
        if (value < 0)
            return ML_ERR_PARAMETER;
        m_penWidth = hundredthsToPixels(value, m_binding.drawResolution);
        // A pen is either wide or styled here, and the later call wins: after style 2, a width
        // that comes to 23 pixels sets the style to 0, and a later style 2 sets the width back to
        // 1.
        if (m_penWidth > 1)
            m_penStyle = 0;
        return selectPen();
    case ML_PEN_STYLE:
        if (value < 0 || value > 4)
            return ML_ERR_PARAMETER;
        m_penStyle = value;
        if (value != 0)
            m_penWidth = 1;
        return selectPen();
    case ML_BRUSH:
        if ((value < 0 || value > 39) && value != 1000)
            return ML_ERR_PARAMETER;
        m_brush = value;
        return selectBrush();
    case ML_FRAME:
        if (value != 0 && value != 1)
            return ML_ERR_PARAMETER;
        m_frame = value;
        return 0;
    case ML_BK_MODE:
        if (value != 1 && value != 2)
            return ML_ERR_PARAMETER;
        m_bkMode = value;
        if (m_binding.drawDC)
            devices.setBkMode(m_binding.drawDC, value);
        return 0;
    case ML_COLOR_MODE:
        if (value != 0 && value != 1)
            return ML_ERR_PARAMETER;
        m_colorMode = value;
        return 0;
    case ML_TEXT_COLOR:
        // As unsigned, a negative value is above the limit too: -1 becomes 0xFFFFFFFF.
        if (std::uint32_t(value) > kMaxColor)
            return ML_ERR_PARAMETER;
        // In mode 0 the given colour is not kept: 0x0000FF is stored as 0, and a later change to
        // mode 1 does not bring it back.
        m_textColor = m_colorMode == 0 ? 0 : std::uint32_t(value);
        if (m_binding.drawDC)
            devices.setTextColor(m_binding.drawDC, m_textColor);
        return 0;
    case ML_BK_COLOR:
        if (std::uint32_t(value) > kMaxColor)
            return ML_ERR_PARAMETER;
        m_bkColor = m_colorMode == 0 ? 0xFFFFFF : std::uint32_t(value);
        if (m_binding.drawDC)
            devices.setBkColor(m_binding.drawDC, m_bkColor);
        return 0;
    case ML_TRUNCATE:
        return flag(m_edit.truncate);
    case ML_DIALOG_TO_PRINTER:
        return flag(m_dialogToPrinter);
    case ML_IMAGE_STRETCH:
        return flag(m_imageStretch);
    case ML_VERT_SHIFT_GAP:
        return flag(m_vertShiftGap);
    case ML_VERT_HALF_PITCH:
        return flag(m_vertHalfPitch);
    default:
        return ML_ERR_PARAMETER;
    }
}

std::int32_t MlContext::margin(MlCap offset, MlCap resolutionCap) const
{
    // A printer instance has its printer as the drawing context; with the other kinds it is the
    // reference context.
    const MLHDC printer = m_binding.kind == ML_KIND_PRINTER ? m_binding.drawDC : m_binding.referenceDC;
    const int resolution = deviceAccess().caps(printer, resolutionCap);
    if (resolution <= 0)
        return ML_ERR_OPEN;
    const std::int64_t pixels = deviceAccess().caps(printer, offset);
    // Gives tenths of a millimetre: 150 pixels at resolution 600 are (381000 + 1270) / 600 = 637
    // hundredths, then 63. The sum is 64-bit.
    return static_cast<std::int32_t>((pixels * 2540 + 1270) / resolution / 10);
}

std::int32_t MlContext::getLong(int id) const
{
    const MlPage* page = m_form.page();
    // Without a loaded page a word reads as 0, so the queries answer 0 instead of failing. The
    // paper size does too, since code 0 is not in the table.
    const auto word = [page](int index) { return page ? page->headerWord(index) : 0; };
    switch (id) {
    case ML_GET_ORIENTATION:
        return word(kOrientationWord);
    case ML_GET_PAPER_SIZE: {
        const auto found = std::find_if(std::begin(kPaperSizes), std::end(kPaperSizes),
                                        [&](const auto& p) { return p.first == word(kPaperWord); });
        return found == std::end(kPaperSizes) ? 0 : found->second;
    }
    case ML_GET_PAPER_WIDTH:
        return twipsToTenthsMm(word(kWidthWord));
    case ML_GET_PAPER_HEIGHT:
        return twipsToTenthsMm(word(kHeightWord));
    case ML_GET_JOB_ID:
        return m_jobId;
    case ML_GET_PAGE_COUNT:
        return m_form.hasHeader() ? m_form.pageCount() : 0;
    case ML_GET_DC:
        return m_binding.drawDC;
    case ML_GET_PRINT_OFFSET_X:
        return twipsToTenthsMm(word(kOffsetXWord));
    case ML_GET_PRINT_OFFSET_Y:
        return twipsToTenthsMm(word(kOffsetYWord));
    case ML_GET_MARGIN_LEFT:
        return margin(MlCap::PhysicalOffsetX, MlCap::LogPixelsX);
    case ML_GET_MARGIN_TOP:
        return margin(MlCap::PhysicalOffsetY, MlCap::LogPixelsY);
    default:
        return ML_ERR_PARAMETER;
    }
}

int MlContext::setString(int id, const char* text)
{
    const int rc = applyString(id, text);
    // Null is accepted for ML_FILL_CHAR alone, where it means the same as an empty text, so
    // recording it as an empty view loses nothing.
    return rc ? rc : record(mlrecord::setString(id, text ? QByteArrayView(text) : QByteArrayView()));
}

int MlContext::applyString(int id, const char* text)
{
    switch (id) {
    case ML_FORM_FOLDER:
    case ML_IMAGE_FOLDER: {
        if (!text || !*text || std::strlen(text) > kMaxFolder)
            return ML_ERR_PARAMETER;
        (id == ML_FORM_FOLDER ? m_formFolder : m_imageFolder) = QByteArray(text);
        return 0;
    }
    case ML_FILL_CHAR:
        // Just the first byte counts; a null or empty text turns filling off.
        m_edit.fill = text && *text ? std::optional<char>(*text) : std::nullopt;
        return 0;
    case ML_SEPARATOR:
        // Just the first byte is looked at. An empty text gives the terminator, which is not in
        // the list, and is refused.
        if (!text || std::find(std::begin(kSeparators), std::end(kSeparators), *text) == std::end(kSeparators))
            return ML_ERR_PARAMETER;
        m_separator = *text;
        return 0;
    case ML_TEXT_SLOT_1:
    case ML_TEXT_SLOT_2:
    case ML_TEXT_SLOT_3:
    case ML_TEXT_SLOT_4:
    case ML_TEXT_SLOT_5:
        if (!text)
            return ML_ERR_PARAMETER;
        // One byte past the room shows whether its last byte starts a double-byte character.
        m_textSlots[id - ML_TEXT_SLOT_1] = sjis::cutBytes(leading(text, kTextSlotBytes + 1), kTextSlotBytes);
        return 0;
    default:
        return ML_ERR_PARAMETER;
    }
}

int MlContext::getString(int id, char* buffer) const
{
    if (!buffer)
        return ML_ERR_MEMORY;
    QByteArray title;
    QByteArrayView text;
    if (id >= ML_GET_TITLE_1 && id <= ML_GET_TITLE_3) {
        // A title that fills its whole field would otherwise be cut inside its last character.
        title = m_form.hasHeader() ? sjis::cutBytes(m_form.title(id), kMaxTitle) : QByteArray();
        // Without a form the title is empty: the buffer gets just the terminator and the length
        // returned is 0.
        text = title;
    } else if (id == ML_GET_PRINTER_DEVICE)
        text = m_printerName;
    else
        return ML_ERR_PARAMETER;
    copyOut(text, buffer);
    return int(text.size());
}

int MlContext::openForm(const QByteArray& fileName, int pageNumber, QByteArrayView pageKey)
{
    // Only ordinary files: a FIFO or a device would never end, or never start.
    QFile file;
    // The form folder is tried first, and the name as given only when nothing was opened there. A
    // name over 256 bytes skips the folder.
    if (std::size_t(fileName.size()) <= kMaxFormLookupName) {
        const QString inFolder = bytetext::inFolder(m_formFolder, fileName);
        if (!inFolder.isEmpty())
            files::openOrdinary(file, inFolder, QIODevice::ReadOnly);
    }
    if (!file.isOpen() && !files::openOrdinary(file, bytetext::toPath(fileName), QIODevice::ReadOnly))
        return ML_ERR_FILE_OPEN;
    return loadForm(file, pageNumber, pageKey, m_form);
}

int MlContext::setForm(const char* fileName, int pageNumber, const char* pageKey, int scale, int offsetX, int offsetY)
{
    // The page is loaded before anything is recorded, so a refused call leaves no trace in the
    // record, and after it fileName is known to be neither null nor empty.
    const int rc = loadPage(fileName, pageNumber, pageKey, scale, offsetX, offsetY);
    if (rc != 0 || !m_record)
        return rc;
    const QByteArray name(fileName);
    const int formIndex = m_record->embedForm(name, mlspoolfiles::foundFile(m_formFolder, name));
    if (formIndex < 0)
        return formIndex;
    // The files the page's fixed image items name travel with the form.
    for (const QByteArray& image : mlFixedImageNames(*m_form.page())) {
        if (const int rc = embedImage(image))
            return rc;
    }
    // The call goes in last, after the form and the images it needs.
    const QByteArrayView key = pageKey ? QByteArrayView(pageKey) : QByteArrayView();
    return record(mlrecord::setForm(formIndex, pageNumber, key, scale, offsetX, offsetY));
}

int MlContext::loadPage(const char* fileName, int pageNumber, const char* pageKey, int scale, int offsetX, int offsetY)
{
    if (scale < 1 || scale > 1000)
        return ML_ERR_PARAMETER;
    // Scale and origin are stored before the name and page key are checked, so a call that fails
    // below leaves the new ones in force.
    m_scale = scale;
    m_originX = offsetToTwips(offsetX);
    m_originY = offsetToTwips(offsetY);
    m_render.scale = m_scale;
    m_render.originX = m_originX;
    m_render.originY = m_originY;
    if (!fileName || !*fileName)
        return ML_ERR_PARAMETER;
    // A page is found by number or by key: a number of 0 or less needs a key.
    if (pageNumber <= 0 && (!pageKey || !*pageKey))
        return ML_ERR_PAGE_KEY;
    if (const int rc = openForm(QByteArray(fileName), pageNumber, pageKey ? QByteArrayView(pageKey) : QByteArrayView()))
        return rc;
    const MlPage& page = *m_form.page();
    // The page's own offset is scaled and moves the origin further: 567 at scale 50 takes off
    // 28350 / 100 = 283. The product is 64-bit, as a header word times a scale of up to 1000 may
    // not fit 32 bits.
    m_originX = static_cast<std::int32_t>(m_originX - std::int64_t(page.headerWord(kOffsetXWord)) * scale / 100);
    m_originY = static_cast<std::int32_t>(m_originY - std::int64_t(page.headerWord(kOffsetYWord)) * scale / 100);
    m_render.originX = m_originX;
    m_render.originY = m_originY;
    m_render.lineStartChars = m_form.lineStartChars().toByteArray();
    m_render.lineEndChars = m_form.lineEndChars().toByteArray();
    // The form's colour mode becomes the instance's; mlSetLong 6 overrides it afterwards.
    m_colorMode = m_form.header().i32(kFormColorMode) == 0 ? 0 : 1;
    return 0;
}

int MlContext::beginFieldCall()
{
    if (!m_documentStarted)
        return ML_ERR_DOC_NOT_STARTED;
    // endPage() leaves the document without a page. The next one is started here, by the first
    // call that needs it, so no empty page follows the last.
    return m_pageStarted ? 0 : startPage();
}

// A printer instance without a context prints on the chosen printer, else on the default one.
int MlContext::choosePrinterForDocument()
{
    MlDeviceAccess& devices = deviceAccess();
    const std::string device = m_printerName.isEmpty() ? defaultPrinterDevice() : m_printerName.toStdString();
    if (device.empty())
        return ML_ERR_DC_CREATE;
    const MLHDC dc = devices.createPrinterDC(device);
    if (!dc)
        return ML_ERR_DC_CREATE;
    return usePrinterContext(dc, device);
}

// A context the caller gave stays the caller's: neither used further nor deleted.
int MlContext::usePrinterContext(MLHDC dc, const std::string& device)
{
    MlDeviceAccess& devices = deviceAccess();
    // prepareDrawingContext() reads m_binding and sets m_colorMode, so the new context has to be
    // in place before the check, and both are put back from these copies when it fails. The failed
    // context is deleted here; a good one is deleted by release() through m_ownsChosenPrinterDC.
    const MlOutputBinding before = m_binding;
    const int colorModeBefore = m_colorMode;
    const int resolution = devices.caps(dc, MlCap::LogPixelsX);
    m_binding.drawDC = dc;
    if (resolution <= 0 || prepareDrawingContext()) {
        m_binding = before;
        m_colorMode = colorModeBefore;
        devices.deleteDC(dc);
        return ML_ERR_DEVICE_CAPS;
    }
    m_ownsChosenPrinterDC = true;
    m_printerName = QByteArray::fromStdString(device);
    m_binding.drawResolution = m_binding.referenceResolution = resolution;
    m_binding.drawPixelSize = m_binding.referencePixelSize = kPixelSizeBase / resolution;
    m_render.binding = m_binding;
    return 0;
}

void MlContext::refreshDrawResolution()
{
    const int resolution = deviceAccess().caps(m_binding.drawDC, MlCap::LogPixelsX);
    // A device that reports no resolution leaves the former values standing; m_render gets the
    // binding either way.
    if (resolution > 0) {
        m_binding.drawResolution = resolution;
        m_binding.drawPixelSize = kPixelSizeBase / resolution;
    }
    m_render.binding = m_binding;
}

int MlContext::startDoc(const char* docName, const char* outputName)
{
    if (!m_opened)
        return ML_ERR_NOT_OPENED;
    if (m_documentStarted)
        return ML_ERR_DOC_STARTED;
    const QByteArray docNameGiven = docName ? QByteArray(docName) : QByteArray();
    // A failure to record does not stop the document: it is kept and returned at the end.
    const int recorded = record(mlrecord::startDoc(docNameGiven));
    if (m_record)
        m_record->markPage();
    // outputName names the page file of a bitmap, and the print file for a printer instance;
    // otherwise it is ignored. For a bitmap, an empty one keeps the path set before.
    const bool newOutput = drawsOnBitmap() && outputName && *outputName;
    if (newOutput && !outputPathFits(outputName))
        return ML_ERR_PARAMETER;
    if (newOutput && !mlspoolfiles::outputWritable(outputName))
        return ML_ERR_FILE_CREATE;
    const bool printer = m_binding.kind == ML_KIND_PRINTER;
    // Printing to a file never replaces anything but a file.
    if (printer && outputName && *outputName && !mlspoolfiles::outputWritable(outputName))
        return ML_ERR_PRINT_START;
    if (printer && !m_binding.drawDC) {
        if (const int rc = choosePrinterForDocument())
            return rc;
    }
    MlDeviceAccess& devices = deviceAccess();
    // Cleared so that ML_GET_JOB_ID does not answer with the former document's number when this
    // one has no job.
    m_jobId = 0;
    // Every kind keeps its document's name: the metafile spool file carries it too.
    m_docName = sjis::cutBytes(docNameGiven, kMaxDocName);
    if (printer) {
        const std::string output = outputName ? std::string(outputName) : std::string();
        if (!devices.startDoc(m_binding.drawDC, m_docName.toStdString(), output, m_jobId)) {
            setOpenError(devices.systemError());
            return ML_ERR_PRINT_START;
        }
    }
    // Taken over after the checks, so a refused document leaves the former output path in place.
    if (newOutput)
        m_outputPath = outputName;
    refreshDrawResolution();
    m_documentStarted = true;
    if (const int rc = startPage()) {
        // The job would never get its pages: it goes, and the instance stays as it was.
        m_documentStarted = false;
        if (printer)
            devices.abortDoc(m_binding.drawDC);
        return rc;
    }
    return recorded;
}

int MlContext::startPage()
{
    MlDeviceAccess& devices = deviceAccess();
    if (m_binding.kind == ML_KIND_PRINTER && !devices.startPage(m_binding.drawDC)) {
        setOpenError(devices.systemError());
        return ML_ERR_PAGE_START;
    }
    // The metafile page replaces m_binding.drawDC, so it has to be open before the objects are
    // selected, or they would go into the context behind it.
    if (m_spool) {
        if (const int rc = startMetafilePage())
            return rc;
    }
    m_pageStarted = true;
    // The defaults go in first and the instance's settings over them. A pen or brush that cannot
    // be selected does not stop the page, as those results are not looked at.
    selectPageDefaults();
    // Settings made on an earlier page stay in force.
    selectPen();
    selectBrush();
    selectCurrentFont();
    return 0;
}

// Every page starts with a solid black brush, a one-pixel black pen and the Mincho face.
void MlContext::selectPageDefaults()
{
    MlDeviceAccess& devices = deviceAccess();
    // The objects saved here are put back by restorePageObjects(), which endPage() and abortDoc()
    // call.
    devices.saveObjects(m_binding.drawDC);
    devices.selectBrush(m_binding.drawDC, MlBrush{1, 0, 0xFFFFFF, nullptr});
    devices.selectPen(m_binding.drawDC, MlPen{0, 1, 0});
    devices.selectFont(m_binding.drawDC, kPageFont);
    if (m_binding.kind != ML_KIND_PRINTER) {
        devices.saveObjects(m_binding.referenceDC);
        devices.selectFont(m_binding.referenceDC, kPageFont);
    }
}

void MlContext::restorePageObjects()
{
    MlDeviceAccess& devices = deviceAccess();
    devices.restoreObjects(m_binding.drawDC);
    if (m_binding.kind != ML_KIND_PRINTER)
        devices.restoreObjects(m_binding.referenceDC);
}

int MlContext::endPage()
{
    if (!m_documentStarted)
        return ML_ERR_DOC_NOT_STARTED;
    if (!m_pageStarted)
        return ML_ERR_PAGE_NOT_STARTED;
    clearFields();
    // Cleared before the steps that can fail, so the page counts as ended even when writing it
    // fails.
    m_pageStarted = false;
    int written = record(mlrecord::endPage());
    if (m_record)
        m_record->markPage();
    // The page is written even when the record failed. The first error is the one returned, except
    // that a printer's failure to end the page goes before both.
    const int pageWritten = drawsOnBitmap() ? writeBitmapPage() : m_spool ? endMetafilePage() : 0;
    written = written ? written : pageWritten;
    restorePageObjects();
    if (m_binding.kind == ML_KIND_WINDOW)
        deviceAccess().showWindow(m_binding.drawDC);
    if (m_binding.kind == ML_KIND_PRINTER && !deviceAccess().endPage(m_binding.drawDC))
        return ML_ERR_PAGE_END;
    return written;
}

// The page goes to the output file and the bitmap is white again for the next page. A page that
// cannot be written is reported; the document goes on.
int MlContext::writeBitmapPage()
{
    auto* bitmap = dynamic_cast<gdi::BitmapDC*>(deviceAccess().context(m_binding.drawDC));
    if (!bitmap)
        return 0;
    // Without an output path nothing is written, yet the bitmap is cleared below all the same.
    const int rc = m_outputPath.isEmpty() ? 0
                                          : mlbitmapfile::writeFile(bytetext::toPath(m_outputPath), bitmap->image());
    bitmap->clear(Qt::white);
    return rc;
}

int MlContext::createBitmap(std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0)
        return ML_ERR_PARAMETER;
    // A second bitmap replaces the first on the context the first stood in for.
    const MLHDC compatible = drawsOnBitmap() ? m_binding.savedDC : m_binding.drawDC;
    if (!compatible || m_binding.drawResolution <= 0)
        return ML_ERR_DC_CREATE;
    const std::int64_t pixelsWide = bitmapPixels(width, m_binding.drawResolution);
    const std::int64_t pixelsHigh = bitmapPixels(height, m_binding.drawResolution);
    if (pixelsWide <= 0 || pixelsHigh <= 0)
        return ML_ERR_PARAMETER;  // less than a pixel
    if (pixelsWide > INT32_MAX || pixelsHigh > INT32_MAX)
        return ML_ERR_MEMORY;
    MlDeviceAccess& devices = deviceAccess();
    // The new bitmap is made before the old one is deleted, so a failure leaves the instance
    // drawing where it did. savedDC is set for the first bitmap only; set again, it would name a
    // bitmap and lose the context behind it.
    const MLHDC bitmap = devices.createBitmapDC(compatible, int(pixelsWide), int(pixelsHigh));
    if (!bitmap)
        return ML_ERR_MEMORY;
    if (drawsOnBitmap())
        devices.deleteDC(m_binding.drawDC);
    else
        m_binding.savedDC = m_binding.drawDC;
    m_binding.drawDC = bitmap;
    devices.setPixelMapping(bitmap);
    m_render.binding = m_binding;
    // Settings made so far hold on the new surface.
    if (const int rc = selectPen())
        return rc;
    return selectBrush();
}

// The saved context is the drawing context again, as it was before the first bitmap.
void MlContext::dismantleBitmap()
{
    if (!drawsOnBitmap())
        return;
    deviceAccess().deleteDC(m_binding.drawDC);
    m_binding.drawDC = m_binding.savedDC;
    m_binding.savedDC = 0;
    m_render.binding = m_binding;
}

int MlContext::endDoc()
{
    if (!m_documentStarted)
        return ML_ERR_DOC_NOT_STARTED;
    if (m_pageStarted)
        return ML_ERR_PAGE_NOT_ENDED;
    const int recorded = record(mlrecord::endDoc());
    const int spooled = m_spool ? m_spool->endDoc(m_docName, m_textSlots) : 0;
    // Cleared whatever the spool answered, and before the printer's endDoc(), so a failed end does
    // not leave the document open. The printer's error is returned first, then the record's, then
    // the spool's.
    m_documentStarted = false;
    if (m_binding.kind == ML_KIND_PRINTER && !deviceAccess().endDoc(m_binding.drawDC))
        return ML_ERR_PRINT_END;
    return recorded ? recorded : spooled;
}

int MlContext::abortDoc()
{
    if (!m_documentStarted)
        return ML_ERR_DOC_NOT_STARTED;
    // The objects are restored while m_binding still names the page's context; dropMetafilePage()
    // deletes that context next.
    if (m_pageStarted)
        restorePageObjects();
    dropMetafilePage();
    m_documentStarted = m_pageStarted = false;
    const int recorded = record(mlrecord::abortDoc());
    if (m_spool)
        m_spool->abortDoc();
    if (m_binding.kind == ML_KIND_PRINTER && !deviceAccess().abortDoc(m_binding.drawDC))
        return ML_ERR_PRINT_ABORT;
    return recorded;
}

int MlContext::setFieldText(QByteArrayView name, QByteArrayView value)
{
    // A field's call is made into a record only where calls are recorded: a page sets hundreds.
    const int recorded = m_record ? record(mlrecord::setFieldText(name, value)) : 0;
    // The field is set even when the call could not be recorded; the record's error then hides the
    // field's.
    const int rc = mlfields::setText(m_form.page(), name, value, m_edit);
    return recorded ? recorded : rc;
}

int MlContext::setFieldGrid(QByteArrayView name, int row, QByteArrayView value)
{
    const int recorded = m_record ? record(mlrecord::setFieldGrid(name, row, value)) : 0;
    const int rc = mlfields::setGridRow(m_form.page(), name, row, value, m_edit, m_separator);
    return recorded ? recorded : rc;
}

int MlContext::setFieldBig(QByteArrayView name, int content, QByteArrayView value)
{
    // embedImage() and record() return 0 at once without a record, so no check is needed here. An
    // image is embedded before the call that names it, and a failed embedding keeps the call out
    // of the record. The field is set in either case.
    int recorded = 0;
    if (content == big::kBarcode)
        recorded = record(mlrecord::setFieldBarcode(name, value));
    else if (content == big::kImage) {
        recorded = embedImage(value);
        recorded = recorded ? recorded : record(mlrecord::setFieldImage(name, value));
    } else
        recorded = record(mlrecord::setFieldGraph(name, value));
    const int rc = setFieldValue(name, content, value);
    return recorded ? recorded : rc;
}

int MlContext::setFieldValue(QByteArrayView name, int content, QByteArrayView value)
{
    const int index = mlfields::find(m_form.page(), kBig, name, content);
    if (index < 0)
        return index;
    if (content == big::kImage) {
        const QString inImageFolder = bytetext::inFolder(m_imageFolder, value);
        // Only a regular file is an image: a folder of that name exists but cannot be drawn.
        const auto isFile = [](const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); };
        // A missing file is reported by this call, and the field is left alone. The image folder
        // is tried before the name as given, but the field gets the given value, not the path
        // found.
        if (!isFile(inImageFolder) && !isFile(bytetext::toPath(value)))
            return ML_ERR_IMAGE_NOT_FOUND;
    }
    return mlfields::setBig(m_form.page(), name, content, value);
}

int MlContext::fieldPoint(QByteArrayView name, char* buffer) const
{
    QByteArray text;
    const int rc = mlfields::point(m_form.page(), name, text);
    // The buffer is written on success only, and may be null to ask just for the result.
    if (rc == 0 && buffer)
        copyOut(text, buffer);
    return rc;
}

void MlContext::clearFields()
{
    // Without a loaded form there is nothing to clear. endPage() comes here so that the next page
    // starts without the values of this one.
    if (MlPage* page = m_form.page())
        page->clearValues();
}
