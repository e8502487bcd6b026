/* MLREPORT, the form-based report engine: its exported C interface.
 *
 * Every function returns a 32-bit signed integer: 0 or a positive result, or one of the negative
 * ML_ERR_ codes below. Texts are zero-terminated CP932 (Shift-JIS) bytes, lengths counted in bytes.
 * Instance handles are positive integers handed out by mlCreate and mlOpen. Device context handles
 * are the 32-bit handles of the platform's drawing layer; window handles are the platform's window ids.
 *
 * Callers bind the functions at run time by ordinal: mlProcByOrdinal(ML_ORD_...) gives the address of
 * the function of that ordinal, or a null pointer for an ordinal that this build does not provide.
 */
#ifndef MLREPORT_H
#define MLREPORT_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(MLREPORT_BUILD)
#define MLREPORT_API __declspec(dllexport)
#else
#define MLREPORT_API __declspec(dllimport)
#endif
#else
#define MLREPORT_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t MLHDC;
typedef intptr_t MLHWND;

/* Ordinals. */
enum {
    ML_ORD_SET_FIELD_TEXT = 1,
    ML_ORD_SET_FIELD_GRID = 2,
    ML_ORD_SET_FIELD_BARCODE = 3,
    ML_ORD_SET_FIELD_IMAGE = 4,
    ML_ORD_SET_FIELD_GRAPH = 5,
    ML_ORD_SET_LONG = 6,
    ML_ORD_SET_STRING = 7,
    ML_ORD_GET_LONG = 8,
    ML_ORD_GET_STRING = 9,
    ML_ORD_SET_FONT = 10,
    ML_ORD_GET_FIELD_POINT = 11,
    ML_ORD_OPEN = 12,
    ML_ORD_CLOSE = 13,
    ML_ORD_SET_FORM = 14,
    ML_ORD_SET_DEV_MODE = 15,
    ML_ORD_PRINT_DIALOG = 16,
    ML_ORD_START_DOC = 17,
    ML_ORD_END_PAGE = 18,
    ML_ORD_END_DOC = 19,
    ML_ORD_ABORT_DOC = 20,
    ML_ORD_DRAW_FORM = 21,
    ML_ORD_DRAW_LINE = 22,
    ML_ORD_DRAW_BOX = 23,
    ML_ORD_DRAW_ELLIPSE = 24,
    ML_ORD_DRAW_ARC = 25,
    ML_ORD_DRAW_POLYGON = 26,
    ML_ORD_DRAW_IMAGE = 27,
    ML_ORD_DRAW_TEXT = 28,
    ML_ORD_DRAW_GRAPH = 29,
    ML_ORD_DRAW_BARCODE = 30,
    ML_ORD_GET_PRINTER_NAME = 31,
    ML_ORD_GET_PRINTER_DEV_MODE = 32,
    ML_ORD_CREATE_BITMAP = 33,
    ML_ORD_GET_JOB_STATUS = 34,
    ML_ORD_GET_JOB_INFO = 35,
    ML_ORD_SET_JOB_STATUS = 36,
    ML_ORD_GET_ALL_JOB_INFO = 37,
    ML_ORD_DRAW_DIB = 38,
    ML_ORD_EXT_DRAW_TEXT = 39,
    ML_ORD_EXT_DRAW_BOX = 40,
    ML_ORD_GET_OPEN_ERROR = 41,
    ML_ORD_GET_PRINT_DC = 42,
    ML_ORD_DELETE_PRINT_DC = 43,
    ML_ORD_EXT_DRAW_ELLIPSE = 44,
    ML_ORD_CREATE = 45,
    ML_ORD_MAKE_DEV_FILE = 46,
    ML_ORD_COUNT = 46
};

/* Instance kinds. */
enum { ML_KIND_WINDOW = 1, ML_KIND_PRINTER = 2, ML_KIND_BITMAP = 3, ML_KIND_METAFILE = 4, ML_KIND_RECORD = 5 };

/* mlSetLong ids. */
enum {
    ML_PEN_WIDTH = 1,
    ML_PEN_STYLE = 2,
    ML_BRUSH = 3,
    ML_FRAME = 4,
    ML_BK_MODE = 5,
    ML_COLOR_MODE = 6,
    ML_TEXT_COLOR = 7,
    ML_BK_COLOR = 8,
    ML_TRUNCATE = 9,
    ML_DIALOG_TO_PRINTER = 11,
    ML_IMAGE_STRETCH = 12,
    ML_VERT_SHIFT_GAP = 90,
    ML_VERT_HALF_PITCH = 91
};

/* mlGetLong ids. */
enum {
    ML_GET_ORIENTATION = 1,
    ML_GET_PAPER_SIZE = 2,
    ML_GET_PAPER_WIDTH = 3,
    ML_GET_PAPER_HEIGHT = 4,
    ML_GET_JOB_ID = 5,
    ML_GET_PAGE_COUNT = 6,
    ML_GET_DC = 7,
    ML_GET_PRINT_OFFSET_X = 8,
    ML_GET_PRINT_OFFSET_Y = 9,
    ML_GET_MARGIN_LEFT = 10,
    ML_GET_MARGIN_TOP = 11
};

/* mlSetString ids. */
enum {
    ML_FORM_FOLDER = 1,
    ML_IMAGE_FOLDER = 2,
    ML_FILL_CHAR = 3,
    ML_SEPARATOR = 4,
    ML_TEXT_SLOT_1 = 11,
    ML_TEXT_SLOT_2 = 12,
    ML_TEXT_SLOT_3 = 13,
    ML_TEXT_SLOT_4 = 14,
    ML_TEXT_SLOT_5 = 15
};

/* mlGetString ids. */
enum { ML_GET_TITLE_1 = 1, ML_GET_TITLE_2 = 2, ML_GET_TITLE_3 = 3, ML_GET_PRINTER_DEVICE = 4 };

/* mlDrawForm parts. */
enum { ML_PART_ALL = 1, ML_PART_FIXED = 2, ML_PART_VARIABLE = 3 };

/* mlSetJobStatus commands. */
enum { ML_JOB_PAUSE = 1, ML_JOB_RESUME = 2, ML_JOB_CANCEL = 3, ML_JOB_RESTART = 4 };

/* Job status bits of mlGetJobStatus and of the job texts (docs/printer-settings.md, "Jobs"). */
enum {
    ML_JOB_STATUS_PAUSED = 0x0001,
    ML_JOB_STATUS_ERROR = 0x0002,
    ML_JOB_STATUS_DELETING = 0x0004,
    ML_JOB_STATUS_SPOOLING = 0x0008,
    ML_JOB_STATUS_PRINTING = 0x0010,
    ML_JOB_STATUS_OFFLINE = 0x0020,
    ML_JOB_STATUS_PAPEROUT = 0x0040,
    ML_JOB_STATUS_PRINTED = 0x0080,
    ML_JOB_STATUS_DELETED = 0x0100,
    ML_JOB_STATUS_BLOCKED = 0x0200,
    ML_JOB_STATUS_USER_INTERVENTION = 0x0400,
    ML_JOB_STATUS_RESTART = 0x0800,
    ML_JOB_STATUS_COMPLETE = 0x1000
};

/* Error codes. */
enum {
    ML_ERR_OPEN = -1,
    ML_ERR_PARAMETER = -2,
    ML_ERR_HANDLE = -3,
    ML_ERR_MEMORY = -4,
    ML_ERR_PRINTER_NAME = -10,
    ML_ERR_DRIVER_SETTINGS = -11,
    ML_ERR_DIALOG_CANCELLED = -12,
    ML_ERR_DC_CREATE = -13,
    ML_ERR_PRINT_START = -14,
    ML_ERR_PRINT_END = -15,
    ML_ERR_PRINT_ABORT = -16,
    ML_ERR_PRINTER_NAME_READ = -17,
    ML_ERR_SPOOL_DISK_FULL = -18,
    ML_ERR_SPOOL_MEMORY = -19,
    ML_ERR_DRIVER_SETTINGS_READ = -20,
    ML_ERR_PAGE_NUMBER = -21,
    ML_ERR_PAGE_KEY = -22,
    ML_ERR_PAGE_START = -23,
    ML_ERR_DC_DELETE = -24,
    ML_ERR_SETUP_DIALOG = -25,
    ML_ERR_NOT_OPENED = -30,
    ML_ERR_DOC_STARTED = -31,
    ML_ERR_DOC_NOT_STARTED = -32,
    ML_ERR_PAGE_NOT_STARTED = -33,
    ML_ERR_PAGE_NOT_ENDED = -34,
    ML_ERR_PAGE_END = -35,
    ML_ERR_PRINTER_CHOSEN = -36,
    ML_ERR_DEVICE_CAPS = -37,
    ML_ERR_FORM_FORMAT = -40,
    ML_ERR_FORM_VERSION = -41,
    ML_ERR_FILE_OPEN = -42,
    ML_ERR_FILE_READ = -43,
    ML_ERR_FILE_WRITE = -44,
    ML_ERR_FILE_CREATE = -45,
    ML_ERR_PEN = -50,
    ML_ERR_BRUSH = -51,
    ML_ERR_MOVE = -52,
    ML_ERR_LINE = -53,
    ML_ERR_BOX = -54,
    ML_ERR_CURVE = -55,
    ML_ERR_PATH_BEGIN = -56,
    ML_ERR_PATH_END = -57,
    ML_ERR_PATH_STROKE = -58,
    ML_ERR_ELLIPSE = -59,
    ML_ERR_ARC = -60,
    ML_ERR_POLYGON = -61,
    ML_ERR_POLYLINE = -62,
    ML_ERR_BEZIER = -63,
    ML_ERR_BITMAP = -64,
    ML_ERR_BARCODE_CHAR = -65,
    ML_ERR_BARCODE_LENGTH = -66,
    ML_ERR_GRAPH = -67,
    ML_ERR_FONT = -68,
    ML_ERR_NO_FIELD = -70,
    ML_ERR_EDIT_MASK = -71,
    ML_ERR_FIELD_OVERFLOW = -72,
    ML_ERR_IMAGE_NOT_FOUND = -90,
    ML_ERR_PRINTER_OPEN = -91,
    ML_ERR_JOB_READ = -92,
    ML_ERR_JOB_CHANGE = -93,
    ML_ERR_JOB_ID = -94,
    ML_ERR_PRINTER_READ = -95,
    ML_ERR_METAFILE = -96,
    ML_ERR_INSTANCE_BUSY = -97,
    ML_ERR_OPEN_KIND = -100,
    ML_ERR_OPEN_NO_WINDOW = -101,
    ML_ERR_OPEN_WINDOW_DC = -102,
    ML_ERR_OPEN_NO_DEFAULT_PRINTER = -103,
    ML_ERR_OPEN_PRINTER_DC = -104,
    ML_ERR_OPEN_MEMORY = -105,
    ML_ERR_OPEN_PRINTER_RESOLUTION = -106,
    ML_ERR_OPEN_WINDOW_RESOLUTION = -107
};

/* The lookup by ordinal that callers bind through. */
MLREPORT_API void* mlProcByOrdinal(int32_t ordinal);

/* 1 to 5: field values. */
MLREPORT_API int32_t mlSetFieldText(int32_t handle, const char* name, const char* value);
MLREPORT_API int32_t mlSetFieldGrid(int32_t handle, const char* name, int32_t row, const char* value);
MLREPORT_API int32_t mlSetFieldBarcode(int32_t handle, const char* name, const char* code, char* result);
MLREPORT_API int32_t mlSetFieldImage(int32_t handle, const char* name, const char* file);
MLREPORT_API int32_t mlSetFieldGraph(int32_t handle, const char* name, const char* data);
/* 6 to 9: properties. */
MLREPORT_API int32_t mlSetLong(int32_t handle, int32_t id, int32_t value);
MLREPORT_API int32_t mlSetString(int32_t handle, int32_t id, const char* text);
MLREPORT_API int32_t mlGetLong(int32_t handle, int32_t id);
MLREPORT_API int32_t mlGetString(int32_t handle, int32_t id, char* buffer);
/* 10 */
MLREPORT_API int32_t mlSetFont(int32_t handle, const char* face, int32_t size, int32_t italic, int32_t bold,
                               int32_t widthPercent, int32_t angle);
/* 11 */
MLREPORT_API int32_t mlGetFieldPoint(int32_t handle, const char* name, char* buffer);
/* 12, 13, 45: instances. */
MLREPORT_API int32_t mlOpen(int32_t kind, MLHWND window, MLHDC printerDC, MLHDC windowDC);
MLREPORT_API int32_t mlClose(int32_t handle);
/* 14 */
MLREPORT_API int32_t mlSetForm(int32_t handle, const char* fileName, int32_t pageNumber, const char* pageKey,
                               int32_t scale, int32_t offsetX, int32_t offsetY);
/* 15, 16: printer choice. */
MLREPORT_API int32_t mlSetDevMode(int32_t handle, int32_t mode, const char* printerName, const char* settings);
MLREPORT_API int32_t mlPrintDialog(int32_t handle, char* buffer);
/* 17 to 20: documents. */
MLREPORT_API int32_t mlStartDoc(int32_t handle, const char* docName, const char* outputName);
MLREPORT_API int32_t mlEndPage(int32_t handle);
MLREPORT_API int32_t mlEndDoc(int32_t handle);
MLREPORT_API int32_t mlAbortDoc(int32_t handle);
/* 21 to 30: drawing. */
MLREPORT_API int32_t mlDrawForm(int32_t handle, int32_t part);
MLREPORT_API int32_t mlDrawLine(int32_t handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
MLREPORT_API int32_t mlDrawBox(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t radius,
                               int32_t corners);
MLREPORT_API int32_t mlDrawEllipse(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom);
MLREPORT_API int32_t mlDrawArc(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                               int32_t yStart, int32_t xEnd, int32_t yEnd, int32_t shape);
MLREPORT_API int32_t mlDrawPolygon(int32_t handle, int32_t closed, int32_t straight, const char* points);
MLREPORT_API int32_t mlDrawImage(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 int32_t resolution, int32_t operation, const char* fileName);
MLREPORT_API int32_t mlDrawText(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int32_t charSpacing, int32_t lineSpacing, int32_t align, int32_t direction,
                                int32_t lineMode, int32_t breakRules, int32_t justify, const char* text);
MLREPORT_API int32_t mlDrawGraph(int32_t handle, int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height,
                                 const char* values, const char* fonts, const char* axis, const char* series,
                                 const char* categories);
MLREPORT_API int32_t mlDrawBarcode(int32_t handle, int32_t x, int32_t y, int32_t height, const char* widths,
                                   int32_t gap, int32_t symbology, int32_t check, int32_t orientation, const char* code,
                                   char* result);
/* 31, 32: printers. */
MLREPORT_API int32_t mlGetPrinterName(int32_t size, char* buffer);
MLREPORT_API int32_t mlGetPrinterDevMode(const char* printerName, int32_t size, char* buffer);
/* 33 */
MLREPORT_API int32_t mlCreateBitmap(int32_t handle, int32_t width, int32_t height);
/* 34 to 37: print jobs. */
MLREPORT_API int32_t mlGetJobStatus(const char* printerName, int32_t jobId);
MLREPORT_API int32_t mlGetJobInfo(const char* printerName, int32_t jobId, int32_t size, char* buffer);
MLREPORT_API int32_t mlSetJobStatus(const char* printerName, int32_t jobId, int32_t command);
MLREPORT_API int32_t mlGetAllJobInfo(const char* printerName, int32_t size, char* buffer);
/* 38 */
MLREPORT_API int32_t drawDib(MLHWND owner, MLHDC dc, int32_t scale, int32_t dpi, const char* fileName,
                             int32_t resolution, int32_t x, int32_t y, int32_t width, int32_t height, int32_t rasterOp,
                             int32_t stretch);
/* 39, 40 */
MLREPORT_API int32_t mlExtDrawText(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t align, const char* text);
MLREPORT_API int32_t mlExtDrawBox(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  int32_t radius, int32_t corners);
/* 41 */
MLREPORT_API int32_t mlGetOpenError(void);
/* 42, 43: printer contexts from the set-up dialog. */
MLREPORT_API MLHDC mlGetPrintDC(char* buffer);
MLREPORT_API int32_t mlDeletePrintDC(MLHDC dc);
/* 44 */
MLREPORT_API int32_t mlExtDrawEllipse(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom);
/* 45 */
MLREPORT_API int32_t mlCreate(int32_t kind, MLHWND window, MLHDC printerDC, MLHDC windowDC, int32_t width,
                              int32_t height, const char* path);
/* 46 */
MLREPORT_API int32_t mlMakeDevFile(const char* printerName, const char* fileName);

#ifdef __cplusplus
}
#endif

#endif /* MLREPORT_H */
