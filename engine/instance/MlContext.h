#pragma once

#include "engine/devices/DeviceAccess.h"
#include "engine/forms/EditMask.h"
#include "engine/forms/Form.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderState.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class MlMetafileSpool;
class MlRecordFile;
struct MlRecordedCall;
namespace mlgraph {
struct ChartTexts;
}

// The font of direct texts as mlSetFont sets it; size 0 until it is set.
struct MlCurrentFont {
    QByteArray face;  // CP932
    int size = 0;  // tenths of a point
    int widthPercent = 100;
    int angle = 0;  // degrees
    bool italic = false;
    bool bold = false;
};

// How mlDrawText lays out its text: spacings in points, the rest as a form TEXT has them.
struct MlTextCallLayout {
    int charSpacing = 0;
    int lineSpacing = 0;
    int align = 0;
    int direction = 0;
    int lineMode = 0;
    int breakRules = 0;
    int justify = 0;
};

// A box of a direct drawing call in hundredths of a millimetre from the page origin.
struct MlCallBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// One engine instance, from mlCreate or mlOpen to mlClose.
class MlContext {
public:
    struct Creation {
        int kind = 0;
        MLHWND window = 0;
        MLHDC printerDC = 0;
        MLHDC windowDC = 0;
        bool ownsWindowDC = false;  // obtained from the window, released at close
        bool ownsDefaultPrinterDC = false;  // created on the default printer, deleted at close
        // Kinds 3 to 5: the page size in hundredths of a millimetre and the output path (CP932).
        std::int32_t width = 0;
        std::int32_t height = 0;
        const char* path = nullptr;
    };

    // Sets up the output binding; returns 0 or the open error. On failure nothing stays obtained.
    MlContext();
    int create(const Creation& creation);
    ~MlContext();
    // mlClose before the instance goes: a record instance writes its record file; 0 or the
    // code of the write that failed.
    int finish();
    // A record instance records a call whose checks have passed; 0, or ML_ERR_FILE_WRITE.
    int record(const MlRecordedCall& call);

    int setLong(int id, std::int32_t value);
    std::int32_t getLong(int id) const;
    int setString(int id, const char* text);
    int getString(int id, char* buffer) const;
    int setForm(const char* fileName, int pageNumber, const char* pageKey, int scale, int offsetX, int offsetY);

    // Field calls after the handle and argument checks.
    int setFieldText(QByteArrayView name, QByteArrayView value);
    int setFieldGrid(QByteArrayView name, int row, QByteArrayView value);
    int setFieldBig(QByteArrayView name, int content, QByteArrayView value);
    int fieldPoint(QByteArrayView name, char* buffer) const;
    // The clearing at the end of a page: every field of the loaded page is emptied.
    void clearFields();
    // The document must be started for field and drawing calls; the page then starts by itself.
    int beginFieldCall();

    // The document: 0 or the code of the first check or step that failed.
    int startDoc(const char* docName, const char* outputName);
    int endPage();
    int endDoc();
    int abortDoc();
    // mlPrintDialog after the handle check (engine/instance/PrintDialog.cpp): the printer the user chooses
    // becomes this instance's; the result is the length of the choice written to `buffer`.
    int printDialog(char* buffer);
    // mlSetDevMode after the handle check (engine/instance/DevMode.cpp): the printer, with the settings
    // merged into its record, becomes this instance's.
    int setDevMode(int mode, const char* printerName, const char* settings);
    // mlCreateBitmap after the handle check: a white memory bitmap of that size (hundredths of a
    // millimetre) stands in for the drawing context from now on.
    int createBitmap(std::int32_t width, std::int32_t height);
    // Draws the loaded page on the drawing context (engine/instance/RenderCalls.cpp); part 1 to 3.
    int drawForm(int part);
    // Direct drawing on the current page (engine/instance/DirectDrawing.cpp), after the handle check and the
    // page start; a record instance records the calls that are recorded instead of drawing them.
    int drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    int drawBox(const MlCallBox& box, std::int32_t radius, std::int32_t corners, bool extended);
    int drawEllipse(const MlCallBox& box, bool extended);
    int drawArc(const MlCallBox& box, QPoint start, QPoint end, int shape);
    int drawPolygon(int closed, int straight, const char* points);
    int setFont(const char* face, int size, int italic, int bold, int widthPercent, int angle);
    int extDrawText(const MlCallBox& box, int align, const char* text);
    // mlDrawImage after the handle check (engine/instance/ImageCalls.cpp).
    int drawImage(const MlCallBox& box, int resolution, int operation, const char* fileName);
    // mlDrawText through the text layout of form texts (engine/instance/RenderCalls.cpp).
    int drawText(const MlCallBox& box, const MlTextCallLayout& layout, const char* text);
    // mlDrawGraph once its arguments are checked and the page has started: a record instance
    // records the call and draws nothing, the others draw on their drawing context.
    int drawGraph(int kind, QRect hundredthsMm, const mlgraph::ChartTexts& texts);
    // mlSetFieldBarcode after the argument checks: the code is validated with the symbology and
    // check flag of its item and encoded into `result` (engine/instance/BarcodeCalls.cpp).
    int setFieldBarcode(QByteArrayView name, QByteArrayView code, char* result);
    // mlDrawBarcode after the handle check (engine/instance/BarcodeCalls.cpp).
    int drawBarcode(std::int32_t x, std::int32_t y, std::int32_t height, const char* widths, std::int32_t gap,
                    int symbology, int check, int orientation, const char* code, char* result);

    const MlForm& form() const { return m_form; }
    const MlRenderState& renderState() const { return m_render; }
    const MlPatternBitmaps& patterns() const { return m_patterns; }
    int penWidth() const { return m_penWidth; }
    int penStyle() const { return m_penStyle; }
    int brush() const { return m_brush; }
    std::uint32_t textColor() const { return m_textColor; }
    std::uint32_t bkColor() const { return m_bkColor; }
    int colorMode() const { return m_colorMode; }
    char separator() const { return m_separator; }
    // Text slot 1 to 5 (mlSetString ids 11 to 15), as the spool file headers take it.
    const QByteArray& textSlot(int slot) const { return m_textSlots[std::size_t(slot - 1)]; }
    const MlEditSettings& editSettings() const { return m_edit; }
    int scale() const { return m_scale; }

private:
    int recordDevMode(int mode, const char* printerName, const char* settings);
    int bindOutput(const Creation& creation);
    // Kinds 4 and 5 at creation (engine/instance/MetafileOutput.cpp).
    int setUpMetafile(const Creation& creation);
    int setUpRecord(const Creation& creation);
    // Kind 4: the page's metafile stands in for the printer while the page lasts.
    int startMetafilePage();
    int endMetafilePage();
    void dropMetafilePage();
    // A record instance embeds the file a call names; 0 or the embedding's failure.
    int embedImage(QByteArrayView fileName);
    int setFieldValue(QByteArrayView name, int content, QByteArrayView value);
    int applyLong(int id, std::int32_t value);
    int applyString(int id, const char* text);
    int loadPage(const char* fileName, int pageNumber, const char* pageKey, int scale, int offsetX, int offsetY);
    int prepareDrawingContext();
    void release();
    int selectPen();
    int selectBrush();
    void applyBkColor();
    std::uint32_t effectiveTextColor() const { return m_colorMode == 0 ? 0 : m_textColor; }
    std::uint32_t effectiveBkColor() const { return m_colorMode == 0 ? 0xFFFFFF : m_bkColor; }
    std::int32_t margin(MlCap offset, MlCap resolution) const;
    int choosePrinterForDocument();
    // A printer context made for the instance becomes its drawing context and `device` its chosen
    // printer; a context it cannot draw on is deleted and the instance stays as it was (-37).
    int usePrinterContext(MLHDC dc, const std::string& device);
    void refreshDrawResolution();
    int startPage();
    void selectPageDefaults();
    // The current font of mlSetFont into the contexts; 0 or ML_ERR_FONT.
    int selectCurrentFont();
    void restorePageObjects();
    bool drawsOnBitmap() const { return m_binding.savedDC != 0 && !m_spool; }
    int writeBitmapPage();
    void dismantleBitmap();
    int openForm(const QByteArray& fileName, int pageNumber, QByteArrayView pageKey);

    MlOutputBinding m_binding;
    bool m_ownsWindowDC = false;
    bool m_ownsDefaultPrinterDC = false;
    bool m_ownsChosenPrinterDC = false;
    int m_scale = 100;

    MlForm m_form;
    std::int32_t m_originX = 0;
    std::int32_t m_originY = 0;
    MlRenderState m_render;

    int m_penWidth = 0;
    int m_penStyle = 0;
    int m_brush = 0;
    int m_frame = 0;
    int m_bkMode = 0;
    int m_colorMode = 0;
    std::uint32_t m_textColor = 0;
    std::uint32_t m_bkColor = 0;

    bool m_opened = false;
    bool m_documentStarted = false;
    bool m_pageStarted = false;
    QByteArray m_docName;
    std::int32_t m_jobId = 0;
    QByteArray m_printerName;

    QByteArray m_formFolder;
    QByteArray m_imageFolder;
    char m_separator = ',';
    MlEditSettings m_edit;
    bool m_dialogToPrinter = false;
    bool m_imageStretch = true;
    bool m_vertShiftGap = false;
    bool m_vertHalfPitch = false;
    std::array<QByteArray, 5> m_textSlots;
    QByteArray m_outputPath;  // kinds 3 to 5, CP932

    MlCurrentFont m_currentFont;
    MlPatternBitmaps m_patterns;
    std::unique_ptr<MlMetafileSpool> m_spool;  // kind 4
    std::unique_ptr<MlRecordFile> m_record;  // kind 5
};
