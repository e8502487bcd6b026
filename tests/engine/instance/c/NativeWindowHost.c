/* The engine in a host of another toolkit: a plain C program that makes its window with Xlib,
 * loads the engine with dlopen and binds its functions by ordinal, as any program would. Every
 * kind that needs a window is made on the X window's id, and kind 2 prints to a file; the sample
 * form is drawn and each output is checked. Run by ctest on a private X display with the test print server; exits 77
 * (skipped) without either.
 *   engine_native_window_host LIBRARY FORM          checks every kind, its outputs in a folder of its own
 *   engine_native_window_host LIBRARY FORM -exits   checks that hosts leaving each kind open exit 0
 *   engine_native_window_host LIBRARY FORM -leave KIND FOLDER
 *                                                  leaves an instance of KIND open at exit
 */
#define _XOPEN_SOURCE 700

#include "HostChecks.h"
#include "mlreport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <dlfcn.h>
#include <ftw.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

enum { kSkipped = 77, kWindowWidth = 640, kWindowHeight = 480, kPageWidth = 21000, kPageHeight = 29700 };
enum { kMostMetafilePage = 300 * 1024 };
/* A colour the engine never paints: the window shows it only where nothing was put. */
static const unsigned long kUnpainted = 0x00FF00;

typedef int32_t (*CreateFn)(int32_t, MLHWND, MLHDC, MLHDC, int32_t, int32_t, const char*);
typedef int32_t (*HandleFn)(int32_t);
typedef int32_t (*VoidFn)(void);
typedef int32_t (*SetFormFn)(int32_t, const char*, int32_t, const char*, int32_t, int32_t, int32_t);
typedef int32_t (*StartDocFn)(int32_t, const char*, const char*);
typedef int32_t (*HandleIntFn)(int32_t, int32_t);
typedef int32_t (*SetStringFn)(int32_t, int32_t, const char*);

/* The functions this host uses, bound by ordinal. */
struct Engine {
    CreateFn create;
    HandleFn close;
    VoidFn openError;
    SetFormFn setForm;
    StartDocFn startDoc;
    HandleFn endPage;
    HandleFn endDoc;
    HandleIntFn drawForm;
    HandleIntFn getLong;
    SetStringFn setString;
};

static int bind(const char* library, struct Engine* engine)
{
    void* module = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 0;
    }
    void* (*byOrdinal)(int32_t) = NULL;
    *(void**)&byOrdinal = dlsym(module, "mlProcByOrdinal");
    if (!byOrdinal)
        return 0;
    *(void**)&engine->create = byOrdinal(ML_ORD_CREATE);
    *(void**)&engine->close = byOrdinal(ML_ORD_CLOSE);
    *(void**)&engine->openError = byOrdinal(ML_ORD_GET_OPEN_ERROR);
    *(void**)&engine->setForm = byOrdinal(ML_ORD_SET_FORM);
    *(void**)&engine->startDoc = byOrdinal(ML_ORD_START_DOC);
    *(void**)&engine->endPage = byOrdinal(ML_ORD_END_PAGE);
    *(void**)&engine->endDoc = byOrdinal(ML_ORD_END_DOC);
    *(void**)&engine->drawForm = byOrdinal(ML_ORD_DRAW_FORM);
    *(void**)&engine->getLong = byOrdinal(ML_ORD_GET_LONG);
    *(void**)&engine->setString = byOrdinal(ML_ORD_SET_STRING);
    return engine->create && engine->close && engine->openError && engine->setForm && engine->startDoc
        && engine->endPage && engine->endDoc && engine->drawForm && engine->getLong && engine->setString;
}

static Window makeWindow(Display* display)
{
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWindowWidth, kWindowHeight,
                                              0, BlackPixel(display, screen), kUnpainted);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

/* The screen's resolution as the engine measures a window on it. */
static int screenDpi(Display* display)
{
    const int screen = DefaultScreen(display);
    return (int)lround(DisplayWidth(display, screen) * 25.4 / DisplayWidthMM(display, screen));
}

/* The sample form's first page as one document, its bitmap found beside the form; `output` is
 * the document's output name ("" for none). */
static void drawPageTo(const struct Engine* engine, int32_t handle, const char* form, const char* output)
{
    char folder[4096];
    snprintf(folder, sizeof folder, "%s", form);
    char* slash = strrchr(folder, '/');
    if (slash)
        *slash = '\0';
    EXPECT_EQ(engine->setString(handle, ML_IMAGE_FOLDER, slash ? folder : "."), 0);
    EXPECT_EQ(engine->setForm(handle, form, 1, "", 100, 0, 0), 0);
    EXPECT_EQ(engine->startDoc(handle, "native window", output), 0);
    EXPECT_EQ(engine->drawForm(handle, ML_PART_ALL), 0);
    EXPECT_EQ(engine->endPage(handle), 0);
    EXPECT_EQ(engine->endDoc(handle), 0);
}

static void drawPage(const struct Engine* engine, int32_t handle, const char* form)
{
    drawPageTo(engine, handle, form, "");
}

static long readFile(const char* path, unsigned char** bytes)
{
    FILE* file = fopen(path, "rb");
    *bytes = NULL;
    if (!file)
        return -1;
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0 && (size = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0) {
        *bytes = malloc((size_t)size + 1);
        if (!*bytes || fread(*bytes, 1, (size_t)size, file) != (size_t)size)
            size = -1;
    }
    fclose(file);
    return size;
}

static int32_t i32At(const unsigned char* bytes, long offset)
{
    return (int32_t)((uint32_t)bytes[offset] | (uint32_t)bytes[offset + 1] << 8 | (uint32_t)bytes[offset + 2] << 16
                     | (uint32_t)bytes[offset + 3] << 24);
}

/* The number of entries of a folder besides "." and "..". */
static int entriesIn(const char* folder)
{
    DIR* dir = opendir(folder);
    int count = 0;
    for (struct dirent* entry = dir ? readdir(dir) : NULL; entry; entry = readdir(dir))
        count += strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0;
    if (dir)
        closedir(dir);
    return count;
}

/* FOLDER/NAME into path; false when it does not fit. */
static int joinPath(char* path, size_t room, const char* folder, const char* name)
{
    const int length = snprintf(path, room, "%s/%s", folder, name);
    return length > 0 && (size_t)length < room;
}

static void makeFolder(char* path, size_t room, const char* parent, const char* name)
{
    if (joinPath(path, room, parent, name))
        mkdir(path, 0700);
}

/* Kind 1: the page appears in the host's window, which keeps it when exposed again. */
static void windowKind(const struct Engine* engine, Display* display, const char* form)
{
    const Window window = makeWindow(display);
    const int32_t handle = engine->create(ML_KIND_WINDOW, (MLHWND)window, 0, 0, 0, 0, NULL);
    EXPECT_TRUE(handle > 0);
    if (handle <= 0)
        return;
    EXPECT_TRUE(engine->getLong(handle, ML_GET_DC) > 0);
    drawPage(engine, handle, form);
    EXPECT_EQ(engine->close(handle), 0);

    XClearWindow(display, window);
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, kWindowWidth, kWindowHeight, AllPlanes, ZPixmap);
    EXPECT_TRUE(image != NULL);
    long unpainted = 0, ink = 0;
    for (int y = 0; image && y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
            unpainted += pixel == kUnpainted;
            ink += (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
        }
    }
    EXPECT_EQ(unpainted, 0);
    /* The form's rules and texts: dark, but far from all of the window. */
    EXPECT_TRUE(ink > kWindowWidth * kWindowHeight / 200 && ink < kWindowWidth * kWindowHeight / 2);
    if (image)
        XDestroyImage(image);
    XDestroyWindow(display, window);
}

/* An instance of a file kind on a window of its own draws the sample page into FOLDER/NAME and
 * closes; the file's bytes (its size, or -1 without a file) and nothing else left in the folder. */
static long drawnFile(const struct Engine* engine, Display* display, const char* form, const char* folder, int32_t kind,
                      const char* name, unsigned char** bytes)
{
    char path[4096];
    *bytes = NULL;
    if (!joinPath(path, sizeof path, folder, name))
        return -1;
    const Window window = makeWindow(display);
    const int32_t handle = engine->create(kind, (MLHWND)window, 0, 0, kPageWidth, kPageHeight, path);
    EXPECT_TRUE(handle > 0);
    if (handle > 0) {
        drawPage(engine, handle, form);
        EXPECT_EQ(engine->close(handle), 0);
    }
    XDestroyWindow(display, window);
    EXPECT_EQ(entriesIn(folder), 1);
    return readFile(path, bytes);
}

/* Kind 3: the page as a bitmap file, its pixels at the window's resolution. */
static void bitmapKind(const struct Engine* engine, Display* display, const char* form, const char* folder)
{
    unsigned char* bytes = NULL;
    const long size = drawnFile(engine, display, form, folder, ML_KIND_BITMAP, "page.bmp", &bytes);
    const long step = 254000 / screenDpi(display);
    EXPECT_TRUE(size > 54 && bytes[0] == 'B' && bytes[1] == 'M');
    if (size > 54) {
        EXPECT_EQ(i32At(bytes, 18), kPageWidth * 100 / step);
        EXPECT_EQ(i32At(bytes, 22), kPageHeight * 100 / step);
        EXPECT_EQ(i32At(bytes, 2), size);
    }
    free(bytes);
}

/* Kind 4: one metafile page of a sane size, and nothing else left beside the spool file. */
static void metafileKind(const struct Engine* engine, Display* display, const char* form, const char* folder)
{
    unsigned char* bytes = NULL;
    const long size = drawnFile(engine, display, form, folder, ML_KIND_METAFILE, "page.spool", &bytes);
    EXPECT_TRUE(size > 232);
    if (size > 232) {
        EXPECT_EQ(i32At(bytes, 0), 0x52F4);
        EXPECT_EQ(i32At(bytes, 16), 1);
        const int32_t pageSize = i32At(bytes, 224);
        EXPECT_TRUE(pageSize > 0 && pageSize <= kMostMetafilePage && 232 + (long)pageSize == size);
        /* The page is an enhanced metafile: its header record, signed " EMF". */
        EXPECT_TRUE(i32At(bytes, 232) == 1 && memcmp(bytes + 232 + 40, " EMF", 4) == 0);
        printf("metafile page: %ld bytes\n", (long)pageSize);
    }
    free(bytes);
}

/* Kind 5: the record file of the calls, with the form embedded once. */
static void recordKind(const struct Engine* engine, Display* display, const char* form, const char* folder)
{
    unsigned char* bytes = NULL;
    const long size = drawnFile(engine, display, form, folder, ML_KIND_RECORD, "calls.rec", &bytes);
    EXPECT_TRUE(size > 216);
    if (size > 216) {
        EXPECT_EQ(i32At(bytes, 0), 0x52F5);
        EXPECT_EQ(i32At(bytes, 8), kPageWidth);
        EXPECT_EQ(bytes[24] | bytes[25] << 8, 1);
    }
    free(bytes);
}

/* Kind 2 needs no window: the default printer's page, printed to a file in place of the queue. */
static void printerKind(const struct Engine* engine, const char* form, const char* folder)
{
    char path[4096];
    if (!joinPath(path, sizeof path, folder, "page.pdf"))
        return;
    const int32_t handle = engine->create(ML_KIND_PRINTER, 0, 0, 0, 0, 0, NULL);
    EXPECT_TRUE(handle > 0);
    if (handle <= 0)
        return;
    drawPageTo(engine, handle, form, path);
    EXPECT_EQ(engine->close(handle), 0);
    unsigned char* bytes = NULL;
    const long size = readFile(path, &bytes);
    EXPECT_TRUE(size > 1000 && memcmp(bytes, "%PDF-", 5) == 0);
    free(bytes);
}

/* Ids that name no window, and output folders that do not exist, fail at creation. */
static void refusals(const struct Engine* engine, Display* display, const char* folder)
{
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 8, 8, 24);
    XSync(display, False);
    const MLHWND notWindows[] = {(MLHWND)pixmap, (MLHWND)0x7FFFFFF0};
    for (size_t i = 0; i < sizeof notWindows / sizeof notWindows[0]; ++i) {
        EXPECT_EQ(engine->create(ML_KIND_WINDOW, notWindows[i], 0, 0, 0, 0, NULL), ML_ERR_OPEN);
        EXPECT_EQ(engine->openError(), ML_ERR_OPEN_WINDOW_DC);
    }
    XFreePixmap(display, pixmap);

    char missing[4096];
    if (!joinPath(missing, sizeof missing, folder, "no such folder/out"))
        return;
    const Window window = makeWindow(display);
    for (int32_t kind = ML_KIND_BITMAP; kind <= ML_KIND_RECORD; ++kind) {
        EXPECT_EQ(engine->create(kind, (MLHWND)window, 0, 0, kPageWidth, kPageHeight, missing), ML_ERR_OPEN);
        EXPECT_EQ(engine->openError(), ML_ERR_FILE_CREATE);
    }
    XDestroyWindow(display, window);
}

/* An instance of the kind is drawn on and left open; main then returns. */
static int leaveOpen(const struct Engine* engine, Display* display, const char* form, const char* folder, int32_t kind)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/left-open-%d", folder, (int)kind);
    const Window window = makeWindow(display);
    const int32_t handle = engine->create(kind, (MLHWND)window, 0, 0, kPageWidth, kPageHeight, path);
    if (handle <= 0)
        return 3;
    EXPECT_EQ(engine->setForm(handle, form, 1, "", 100, 0, 0), 0);
    EXPECT_EQ(engine->startDoc(handle, "left open", ""), 0);
    EXPECT_EQ(engine->drawForm(handle, ML_PART_ALL), 0);
    return g_failures ? 1 : 0;
}

/* Each kind left open by a host of its own: the process ends with the host's own status. */
static void exits(const char* self, const char* library, const char* form, const char* folder)
{
    for (int kind = ML_KIND_WINDOW; kind <= ML_KIND_RECORD; ++kind) {
        char argument[12];
        snprintf(argument, sizeof argument, "%d", kind);
        fflush(NULL);
        const pid_t child = fork();
        if (child == 0) {
            execl(self, self, library, form, "-leave", argument, folder, (char*)NULL);
            _exit(127);
        }
        int status = -1;
        EXPECT_TRUE(child > 0 && waitpid(child, &status, 0) == child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            fprintf(stderr, "a host that leaves kind %d open ends with status 0x%x\n", kind, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

static int removeEntry(const char* path, const struct stat* status, int flag, struct FTW* walk)
{
    (void)status;
    (void)flag;
    (void)walk;
    return remove(path);
}

int main(int argc, char* argv[])
{
    const int exitsOnly = argc == 4 && strcmp(argv[3], "-exits") == 0;
    if (argc != 3 && !exitsOnly && !(argc == 6 && strcmp(argv[3], "-leave") == 0)) {
        fprintf(stderr, "usage: %s LIBRARY FORM [-exits | -leave KIND FOLDER]\n", argv[0]);
        return 2;
    }
    if (!getenv("CUPS_SERVER") || !*getenv("CUPS_SERVER")) {
        printf("CUPS_SERVER is not set: no test print server\n");
        return kSkipped;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        printf("no X display\n");
        return kSkipped;
    }
    struct Engine engine;
    if (!bind(argv[1], &engine)) {
        fprintf(stderr, "the engine's functions cannot be bound\n");
        return 1;
    }
    const char* form = argv[2];
    if (argc == 6)
        return leaveOpen(&engine, display, form, argv[5], (int32_t)atoi(argv[4]));

    char folder[4096];
    snprintf(folder, sizeof folder, "%s/pertn-native-host-XXXXXX", getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    if (!mkdtemp(folder)) {
        perror(folder);
        return 1;
    }
    char kindFolder[4096];
    if (exitsOnly) {
        exits(argv[0], argv[1], form, folder);
        XCloseDisplay(display);
        nftw(folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        return g_failures ? 1 : 0;
    }
    windowKind(&engine, display, form);
    printerKind(&engine, form, folder);
    makeFolder(kindFolder, sizeof kindFolder, folder, "bitmap");
    bitmapKind(&engine, display, form, kindFolder);
    makeFolder(kindFolder, sizeof kindFolder, folder, "metafile");
    metafileKind(&engine, display, form, kindFolder);
    makeFolder(kindFolder, sizeof kindFolder, folder, "record");
    recordKind(&engine, display, form, kindFolder);
    refusals(&engine, display, folder);
    XCloseDisplay(display);
    nftw(folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);

    if (g_failures)
        fprintf(stderr, "%d check(s) failed\n", g_failures);
    return g_failures ? 1 : 0;
}
