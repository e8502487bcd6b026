/* MLREPORT, the form-based report engine: its exported C interface.
 *
 * Every function returns a 32-bit signed integer: 0 or a positive result, or one of the negative
 * ML_ERR_ codes below. Texts are zero-terminated CP932 (Shift-JIS) bytes, lengths counted in bytes.
 * Instance handles are positive integers handed out by mlCreate and mlOpen. Device context handles
 * are the 32-bit handles of the platform's drawing layer; window handles are the platform's window ids.
 *
 * Callers bind the functions at run time by ordinal: mlProcByOrdinal(ML_ORD_...) gives the address of
 * the function of that ordinal, or a null pointer for an ordinal that this build does not provide.
 * Each function's contract is stated at its declaration below; docs/engine-hosts.md tells how a
 * host of any toolkit (a plain C program with an Xlib window, for one) uses the engine.
 */
#ifndef MLREPORT_H
#define MLREPORT_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(MLREPORT_BUILD)
/* The library's own build defines MLREPORT_BUILD and exports the functions. A Windows caller that
   leaves it undefined gets the import form below from the same header. */
#define MLREPORT_API __declspec(dllexport)
#else
/* Calls from a client go through the import table of the library, so a module that is to define
   these functions must not be compiled down this branch. */
#define MLREPORT_API __declspec(dllimport)
#endif
#else
/* Keeps the functions in the dynamic symbol table even when the library is compiled with hidden
   visibility as its default. */
#define MLREPORT_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A plain 32-bit integer on 64-bit platforms too, which is why mlGetLong can return a context
   through its int32_t result. */
typedef int32_t MLHDC;
/* Pointer-wide, unlike MLHDC: storing a window id in an int32_t can cut it off on a 64-bit
   platform. It appears in the parameters of mlOpen, mlCreate and drawDib. */
typedef intptr_t MLHWND;

/* Ordinals. */
enum {
    /* The ordinals are a binary contract with callers that bind at run time. mlProcByOrdinal
       returns an untyped pointer, so after a renumbering a caller would cast the address to the
       wrong prototype without an error from the compiler or linker. A new function takes the next
       free number at the end, and existing numbers stay as they are. */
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
    /* Instances can be made through two ordinals: this one, and ML_ORD_CREATE (45), whose function
       takes a width, a height and a path on top of the four parameters of mlOpen. */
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
    /* Stands for drawDib, whose name lacks the ml prefix of the other functions. It takes a window
       and a device context in place of an instance handle. */
    ML_ORD_DRAW_DIB = 38,
    ML_ORD_EXT_DRAW_TEXT = 39,
    ML_ORD_EXT_DRAW_BOX = 40,
    ML_ORD_GET_OPEN_ERROR = 41,
    ML_ORD_GET_PRINT_DC = 42,
    ML_ORD_DELETE_PRINT_DC = 43,
    ML_ORD_EXT_DRAW_ELLIPSE = 44,
    ML_ORD_CREATE = 45,
    ML_ORD_MAKE_DEV_FILE = 46,
    /* Equals the last ordinal, not one past it, because the numbers start at 1: a loop over the
       ordinals runs from 1 to ML_ORD_COUNT inclusive. It must rise with each ordinal added, and it
       cannot be a case label beside ML_ORD_MAKE_DEV_FILE, which has the same value. */
    ML_ORD_COUNT = 46
};

/* Instance kinds. */
enum { ML_KIND_WINDOW = 1, ML_KIND_PRINTER = 2, ML_KIND_BITMAP = 3, ML_KIND_METAFILE = 4, ML_KIND_RECORD = 5 };

/* mlSetLong ids. */
enum {
    /* The ids of the four property functions are separate number ranges that overlap: 1 is
       ML_PEN_WIDTH for mlSetLong, ML_GET_ORIENTATION for mlGetLong and ML_FORM_FOLDER for
       mlSetString. The parameters are plain int32_t, so the compiler accepts an id from the wrong
       list. */
    ML_PEN_WIDTH = 1,
    ML_PEN_STYLE = 2,
    ML_BRUSH = 3,
    ML_FRAME = 4,
    ML_BK_MODE = 5,
    ML_COLOR_MODE = 6,
    ML_TEXT_COLOR = 7,
    ML_BK_COLOR = 8,
    ML_TRUNCATE = 9,
    /* The list goes from 9 to 11, so these ids cannot be used as dense array indexes without
       allowing for gaps. */
    ML_DIALOG_TO_PRINTER = 11,
    ML_IMAGE_STRETCH = 12,
    ML_VERT_SHIFT_GAP = 90,
    ML_VERT_HALF_PITCH = 91
};

/* mlGetLong ids. */
enum {
    /* The value comes back as the function result and shares it with the error codes, so a caller
       tests for a negative result before using it as a measure, a count or an id. */
    ML_GET_ORIENTATION = 1,
    ML_GET_PAPER_SIZE = 2,
    ML_GET_PAPER_WIDTH = 3,
    ML_GET_PAPER_HEIGHT = 4,
    ML_GET_JOB_ID = 5,
    ML_GET_PAGE_COUNT = 6,
    /* The context travels as the int32_t result, which holds it whole because MLHDC has the same
       width. */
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
    /* The five slots are consecutive, so slot n has the id 10 + n: slot 3 is 13. Code that
       computes an id this way depends on the run staying unbroken. */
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
    /* Each status is a bit of its own, so a job can have several at once and is tested with a
       mask, not with equality: 0x0011 is a job both paused and printing. */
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
    /* The highest bit of the set. All of them together make 0x1FFF, which is still positive in an
       int32_t, so a status cannot be mistaken for a negative error code. */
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
    ML_ERR_INSTANCE_BUSY = -97, /* another thread stayed in a call on the instance for 30 seconds */
    /* The codes from -100 to -107 form a block of their own for the ways in which opening an
       instance fails, apart from the general ML_ERR_OPEN. */
    ML_ERR_OPEN_KIND = -100,
    ML_ERR_OPEN_NO_WINDOW = -101,
    ML_ERR_OPEN_WINDOW_DC = -102,
    ML_ERR_OPEN_NO_DEFAULT_PRINTER = -103,
    ML_ERR_OPEN_PRINTER_DC = -104,
    ML_ERR_OPEN_MEMORY = -105,
    ML_ERR_OPEN_PRINTER_RESOLUTION = -106,
    ML_ERR_OPEN_WINDOW_RESOLUTION = -107
};

/* Contracts common to every function below:
 * - The result is 0 (or a positive count or size where stated) on success, else a negative
 *   ML_ERR_ code. Functions that take an instance handle first answer ML_ERR_HANDLE (-3) for a
 *   handle that is not a live instance (never made, or closed), without touching memory of it.
 * - Texts are zero-terminated CP932; a pointer the engine reads is read only during the call.
 *   A null pointer where a text or buffer is needed is ML_ERR_PARAMETER (-2) unless stated.
 * - Lengths and coordinates are hundredths of a millimetre from the page origin unless stated.
 *   Any int32 value is safe: values whose pixels would not fit the engine's arithmetic are
 *   refused with ML_ERR_PARAMETER rather than overflowed.
 * - Threads: an instance is in one call at a time. A call on an instance while another thread is
 *   inside a call on it waits until that call ends, at most 30 seconds, and is then refused with
 *   ML_ERR_INSTANCE_BUSY. A thread may call again from inside its own call (a dialog's event
 *   loop). Calls on different instances, and calls without a handle, run side by side. The open
 *   error (mlGetOpenError) is one value for the whole process.
 * - Drawing and field calls need a started document (ML_ERR_DOC_NOT_STARTED) and start the page
 *   themselves. On a record instance (kind 5) they are recorded, not drawn.
 */

/* The address of the function of an ordinal (ML_ORD_...), or a null pointer for an ordinal this
 * build does not provide. */
MLREPORT_API void* mlProcByOrdinal(int32_t ordinal);

/* 1 to 5: field values of the loaded page. `name` is a field name of 1 to 30 bytes; -70 when the
 * page has no field of that name. */
/* The value through the field's edit mask: 0; -71 for a bad mask, -72 when the value does not fit
 * (stored cut when mlSetLong(ML_TRUNCATE) is 1). */
MLREPORT_API int32_t mlSetFieldText(int32_t handle, const char* name, const char* value);
/* Row 1 to 100 of a grid field (-2 outside the grid's rows); `value` holds the row's columns
 * separated by the separator (mlSetString ML_SEPARATOR, default ","), not empty. -71, -72 as above. */
MLREPORT_API int32_t mlSetFieldGrid(int32_t handle, const char* name, int32_t row, const char* value);
/* `code` 1 to 50 bytes, checked for the field's symbology (-65 bad character, -66 bad length);
 * `result` receives the encoded data with check and start/stop characters: at least 56 bytes. */
MLREPORT_API int32_t mlSetFieldBarcode(int32_t handle, const char* name, const char* code, char* result);
/* The image file (1 to 256 bytes; image folder first, then as given) that an image field draws. */
MLREPORT_API int32_t mlSetFieldImage(int32_t handle, const char* name, const char* file);
/* The chart data of a graph field: 1 to 32768 bytes, the texts of mlDrawGraph joined. */
MLREPORT_API int32_t mlSetFieldGraph(int32_t handle, const char* name, const char* data);

/* 6 to 9: properties. */
/* A drawing or page property (ML_PEN_WIDTH ...): 0; -2 for an unknown id (10 included) or a value
 * out of its range, nothing changed; -50 / -51 when the pen / brush cannot be made. */
MLREPORT_API int32_t mlSetLong(int32_t handle, int32_t id, int32_t value);
/* ML_FORM_FOLDER, ML_IMAGE_FOLDER: 1 to 256 bytes. ML_FILL_CHAR: the first byte, none for an
 * empty text. ML_SEPARATOR: TAB, space, ",", ":" or ";". ML_TEXT_SLOT_1 to 5: the first 32 bytes
 * are kept. 0; -2 for an unknown id or a text these rules refuse. */
MLREPORT_API int32_t mlSetString(int32_t handle, int32_t id, const char* text);
/* The property of an ML_GET_ id (lengths in tenths of a millimetre); -2 for an unknown id. */
MLREPORT_API int32_t mlGetLong(int32_t handle, int32_t id);
/* Copies the text of an ML_GET_ id into `buffer` with its terminator and returns its length:
 * the titles (ids 1 to 3) need 33 bytes of room, the printer's device name (id 4) 65. -4 without
 * a buffer, -2 for an unknown id. */
MLREPORT_API int32_t mlGetString(int32_t handle, int32_t id, char* buffer);

/* 10: the font of the direct text calls: a face of 1 to 64 bytes, `size` 1 to 2000 tenths of a
 * point, italic and bold 0 or 1, `widthPercent` 1 to 1000, `angle` 0 to 359 degrees; -2 otherwise,
 * -68 when it cannot be made. */
MLREPORT_API int32_t mlSetFont(int32_t handle, const char* face, int32_t size, int32_t italic, int32_t bold,
                               int32_t widthPercent, int32_t angle);
/* 11: a field's box as "left,top,right,bottom" (hundredths of a millimetre from the page's top
 * left) into `buffer`, which needs 48 bytes of room: 0; -70 when the page has no such field. */
MLREPORT_API int32_t mlGetFieldPoint(int32_t handle, const char* name, char* buffer);

/* 12, 13, 45: instances. */
/* Kinds 1 and 2 only (-1 with open error -100 for others); see mlCreate. */
MLREPORT_API int32_t mlOpen(int32_t kind, MLHWND window, MLHDC printerDC, MLHDC windowDC);
/* Ends the instance and its outputs (a record file is written now): 0, or the code of the write
 * that failed; the handle is unknown afterwards either way. Output lock files go with it. */
MLREPORT_API int32_t mlClose(int32_t handle);

/* 14: loads page `pageNumber` (1-based; 0 to look the page up by `pageKey`) of a form file, found
 * in the form folder first, then as given. `scale` 1 to 1000 percent; the offsets shift the page
 * (hundredths of a millimetre). 0; -2, -4 (check word), -21, -22, -40 to -43. */
MLREPORT_API int32_t mlSetForm(int32_t handle, const char* fileName, int32_t pageNumber, const char* pageKey,
                               int32_t scale, int32_t offsetX, int32_t offsetY);

/* 15, 16: printer choice (kind 2; other kinds answer 0 and change nothing). */
/* `printerName` absent or empty: the default printer. `settings`: a settings list or a settings
 * file's name, not empty. `mode` 1 applies to this instance only, any other value also stores the
 * settings as the printer's defaults. 0; -2, -10, -11, -13, -36, -37, -4. */
MLREPORT_API int32_t mlSetDevMode(int32_t handle, int32_t mode, const char* printerName, const char* settings);
/* Shows the print dialog. `buffer` holds up to five numbers "min,max,first,last,copies" and
 * receives the device name and ",first,last,copies": at least 96 bytes. The length written, or
 * -12 (cancelled; a host without a visible application always cancels), -13, -36, -37. */
MLREPORT_API int32_t mlPrintDialog(int32_t handle, char* buffer);

/* 17 to 20: documents. */
/* `docName` may be absent (cut to 32 bytes); `outputName` may be absent: kind 2 prints to that
 * file instead of the printer, kind 3 writes its pages there. 0; -13, -14, -30, -31, -37, -96. */
MLREPORT_API int32_t mlStartDoc(int32_t handle, const char* docName, const char* outputName);
/* 0; -32, -33, -18, -19, -35; -45 when a bitmap page (kind 3) cannot be written. */
MLREPORT_API int32_t mlEndPage(int32_t handle);
/* 0; -32, -34, -15. */
MLREPORT_API int32_t mlEndDoc(int32_t handle);
/* 0; -32, -16. */
MLREPORT_API int32_t mlAbortDoc(int32_t handle);

/* 21 to 30: drawing. */
/* The loaded page: ML_PART_ALL, ML_PART_FIXED or ML_PART_VARIABLE (-2 otherwise). */
MLREPORT_API int32_t mlDrawForm(int32_t handle, int32_t part);
/* 0; -52, -53. */
MLREPORT_API int32_t mlDrawLine(int32_t handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* `corners`: bits of the rounded corners; `radius` their radius. 0; -50, -52 to -58. */
MLREPORT_API int32_t mlDrawBox(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t radius,
                               int32_t corners);
/* 0; -50, -59. */
MLREPORT_API int32_t mlDrawEllipse(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom);
/* `shape` 1 arc, 2 pie, 3 chord (-2 otherwise), counter-clockwise from start to end. 0; -60. */
MLREPORT_API int32_t mlDrawArc(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                               int32_t yStart, int32_t xEnd, int32_t yEnd, int32_t shape);
/* `closed` and `straight` 0 or 1; `points` "x,y,x,y,..." of at least 3 points, each number at
 * most 10 characters (-2 otherwise). 0; -4, -61, -62, -63. */
MLREPORT_API int32_t mlDrawPolygon(int32_t handle, int32_t closed, int32_t straight, const char* points);
/* A Windows bitmap file (image folder first, then as given) into the box; `resolution` 0 (fit
 * the box, which must not be empty) or 1 to 10000 dpi; `operation` 1 AND, 2 copy. 0; -2, -4, -42
 * (not found), -43 (unreadable or a format the engine does not read), -64. */
MLREPORT_API int32_t mlDrawImage(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 int32_t resolution, int32_t operation, const char* fileName);
/* The text laid out in the box with the current font: alignment 0 to 3, direction 0 to 3 (1 down
 * the column), line mode 0 to 2, break rules and justify 0 or 1 (-2 otherwise). 0. */
MLREPORT_API int32_t mlDrawText(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int32_t charSpacing, int32_t lineSpacing, int32_t align, int32_t direction,
                                int32_t lineMode, int32_t breakRules, int32_t justify, const char* text);
/* A chart of kind 1 to 7 in the box (x, y, width, height; width and height above 0, the far
 * corner within int32). `values`, `axis` and `series` are needed, `categories` for kind 4,
 * `fonts` may be absent; each text at most 32768 bytes. 0; -2 (also for a box of more than 2^24
 * pixels), -67. */
MLREPORT_API int32_t mlDrawGraph(int32_t handle, int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height,
                                 const char* values, const char* fonts, const char* axis, const char* series,
                                 const char* categories);
/* `symbology` 1 EAN-13, 2 EAN-8, 3 Code 39, 4 Codabar, 5 Interleaved 2 of 5; `widths` the eight
 * element widths "b1,...,s4" (absent or empty: the defaults); `orientation` 0 to 3; x, y not
 * negative, height above 0. `result` receives the encoded data: at least 56 bytes. 0; -2, -50,
 * -51, -65, -66. */
MLREPORT_API int32_t mlDrawBarcode(int32_t handle, int32_t x, int32_t y, int32_t height, const char* widths,
                                   int32_t gap, int32_t symbology, int32_t check, int32_t orientation, const char* code,
                                   char* result);

/* 31, 32: printers. A null `buffer` asks for the size needed. */
/* The installed printers' names joined with ",": 0 with them in `buffer` when `size` holds them
 * and the terminator, else the size needed (buffer untouched); -17, -4. */
MLREPORT_API int32_t mlGetPrinterName(int32_t size, char* buffer);
/* The printer's defaults as a settings list, sized as mlGetPrinterName; -20. */
MLREPORT_API int32_t mlGetPrinterDevMode(const char* printerName, int32_t size, char* buffer);

/* 33: the instance's output becomes a white memory bitmap of width x height (above 0, -2
 * otherwise) at the drawing context's resolution. 0; -4 when it is too large, -13. */
MLREPORT_API int32_t mlCreateBitmap(int32_t handle, int32_t width, int32_t height);

/* 34 to 37: print jobs. Printer names are at most 128 bytes (-10). */
/* The job's ML_JOB_STATUS_ bits; -10, -92. */
MLREPORT_API int32_t mlGetJobStatus(const char* printerName, int32_t jobId);
/* The job's description into `buffer` of `size` bytes: 0, or the size needed when it does not
 * fit; -2 for a negative size or a size without buffer; -10, -92. */
MLREPORT_API int32_t mlGetJobInfo(const char* printerName, int32_t jobId, int32_t size, char* buffer);
/* `command` ML_JOB_PAUSE to ML_JOB_RESTART (-2 otherwise). 0; -10, -91, -93. */
MLREPORT_API int32_t mlSetJobStatus(const char* printerName, int32_t jobId, int32_t command);
/* Every job's line into `buffer` of `size` bytes, as mlGetJobInfo sizes it; -2, -10, -91. */
MLREPORT_API int32_t mlGetAllJobInfo(const char* printerName, int32_t size, char* buffer);

/* 38: a bitmap file on any device context: `dc` the target, `scale` percent, `dpi` the target's
 * resolution, the box in device pixels, `rasterOp` a raster operation code (0x008800C6 ANDs),
 * `stretch` as ML_IMAGE_STRETCH; `owner` is not used. 0; -2 (no file, or it cannot be opened), -3,
 * -4, -5, -7, -8, -9, -11 (the file's faults by step). */
MLREPORT_API int32_t drawDib(MLHWND owner, MLHDC dc, int32_t scale, int32_t dpi, const char* fileName,
                             int32_t resolution, int32_t x, int32_t y, int32_t width, int32_t height, int32_t rasterOp,
                             int32_t stretch);

/* 39, 40 */
/* The text, not empty, fitted to the box in the current face; `align` 0 to 2; the box wider than
 * zero and at most 65536 pixels either way (-2 otherwise). 0; -68 when no font fits. */
MLREPORT_API int32_t mlExtDrawText(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t align, const char* text);
/* As mlDrawBox; brush 1000 fills with the background colour. */
MLREPORT_API int32_t mlExtDrawBox(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  int32_t radius, int32_t corners);

/* 41: why the last mlCreate or mlOpen of the process failed (-100 to -107, or the code of the
 * kind's set-up), 0 after one that succeeded; a positive system error after a failed page, job
 * or document start. */
MLREPORT_API int32_t mlGetOpenError(void);

/* 42, 43: printer contexts from the set-up dialog. */
/* Shows the print set-up dialog; `buffer` as for mlPrintDialog (at least 96 bytes). The context,
 * or 0 when cancelled or without a buffer; delete it with mlDeletePrintDC. */
MLREPORT_API MLHDC mlGetPrintDC(char* buffer);
/* 0; -24 for a context mlGetPrintDC did not give. */
MLREPORT_API int32_t mlDeletePrintDC(MLHDC dc);

/* 44: as mlDrawEllipse; brush 1000 fills with the background colour. */
MLREPORT_API int32_t mlExtDrawEllipse(int32_t handle, int32_t left, int32_t top, int32_t right, int32_t bottom);

/* 45: a new instance; the handle (above 0), or -1 with the reason in mlGetOpenError.
 * `kind` ML_KIND_WINDOW to ML_KIND_RECORD (-100). Kinds 1, 3, 4, 5 need `window`: a window id of
 * the platform, on X11 a Qt widget's winId() or any X window's XID of the display named by
 * DISPLAY (docs/engine-hosts.md); -101 without one, -102 when it names no window. `windowDC`
 * and `printerDC` are optional device contexts of the caller (the window's own context and the
 * default printer's are made otherwise: -103, -104). Kinds 3 to 5 take the page size `width` x
 * `height` and the output `path` (up to 259 bytes); its folder must exist (-45). Kind 2 takes only
 * `printerDC`, which may be 0 (a printer is chosen later). */
MLREPORT_API int32_t mlCreate(int32_t kind, MLHWND window, MLHDC printerDC, MLHDC windowDC, int32_t width,
                              int32_t height, const char* path);

/* 46: the printer driver's settings dialog, its answer saved as a settings file at `fileName`.
 * 0; -25, -44, -45 (also for an absent file name, before any dialog), -91. */
MLREPORT_API int32_t mlMakeDevFile(const char* printerName, const char* fileName);

#ifdef __cplusplus
}
#endif

#endif /* MLREPORT_H */
