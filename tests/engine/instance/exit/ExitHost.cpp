// A host that ends without closing what it opened, as a careless program does:
//   engine_exit_host MODE FOLDER
// every-kind      an application of its own that is never ended; instances of every kind open,
//                 each with a document started and drawn on, outputs in FOLDER
// every-kind-ends the same with an application that ends as main returns
// devmode         no application of its own: a printer instance after mlSetDevMode
// devmode-own-application  the same in a host whose application is never ended
// printed         no application of its own: a document printed into a file of FOLDER, then
//                 another left open
// Exits 0 when every call answered as expected, 1 when one did not; a crash at exit is the fault.
#include "mlreport.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

int g_failures = 0;

void expect(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "ExitHost: %s does not hold\n", what);
        ++g_failures;
    }
}

#define EXPECT(condition) expect((condition), #condition)

QByteArray output(const char* folder, const char* name)
{
    return QFile::encodeName(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
}

// A document started on the instance and a line drawn on its page.
void drawOn(int32_t handle, const char* outputName)
{
    EXPECT(handle > 0);
    EXPECT(mlStartDoc(handle, "exit", outputName) == 0);
    EXPECT(mlDrawLine(handle, 0, 0, 1000, 1000) == 0);
}

void everyKind(const char* folder)
{
    auto* window = new QWidget;  // lives as long as the application
    window->resize(100, 100);
    const auto hwnd = MLHWND(window->winId());
    drawOn(mlCreate(ML_KIND_WINDOW, hwnd, 0, 0, 0, 0, nullptr), "");
    const int32_t printer = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
    EXPECT(mlSetDevMode(printer, 1, "", "2,9,,,,1") == 0);
    drawOn(printer, output(folder, "printer.pdf").constData());
    drawOn(mlCreate(ML_KIND_BITMAP, hwnd, 0, 0, 2540, 2540, output(folder, "page.bmp").constData()), "");
    drawOn(mlCreate(ML_KIND_METAFILE, hwnd, 0, 0, 2540, 2540, output(folder, "pages.emf").constData()), "");
    drawOn(mlCreate(ML_KIND_RECORD, hwnd, 0, 0, 2540, 2540, output(folder, "calls.rec").constData()), "");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MODE FOLDER\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const char* folder = argv[2];
    if (mode == "every-kind") {
        new QApplication(argc, argv);  // never ended, as some hosts leave theirs
        everyKind(folder);
    } else if (mode == "every-kind-ends") {
        const QApplication application(argc, argv);
        everyKind(folder);
        return g_failures ? 1 : 0;
    } else if (mode == "devmode" || mode == "devmode-own-application") {
        if (mode == "devmode-own-application")
            new QApplication(argc, argv);
        const int32_t handle = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
        EXPECT(handle > 0);
        EXPECT(mlSetDevMode(handle, 1, "", "2,9,,,,1") == 0);
    } else if (mode == "printed") {
        const int32_t handle = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
        EXPECT(mlSetDevMode(handle, 1, "", "1,9,,,,1") == 0);
        drawOn(handle, output(folder, "printed.pdf").constData());
        EXPECT(mlEndPage(handle) == 0);
        EXPECT(mlEndDoc(handle) == 0);
        drawOn(handle, output(folder, "open.pdf").constData());
    } else {
        std::fprintf(stderr, "no mode %s\n", mode.c_str());
        return 2;
    }
    return g_failures ? 1 : 0;
}
