// The entry of the library pertn_render, which the program loads for its render-form command only.
#include "app/render/RenderFormCommand.h"
#include "platform/fonts/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <memory>

// argv as main() got it: the program, "render-form", the command's arguments; `folder` the one
// this library and the engine's sit in (local 8-bit). Without an
// application object the page is drawn off screen, whatever display the caller has; in one that
// exists it must be a widget application, for the window the page is measured against.
extern "C" Q_DECL_EXPORT int pertnRenderForm(int* argc, char** argv, const char* folder)
{
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        own = std::make_unique<QApplication>(*argc, argv);
        fonts::registerSubstitutes();
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QTextStream(stderr) << "pertn render-form: the program's application object has no fonts\n";
        return 1;
    }
    QStringList arguments;
    for (int k = 2; k < *argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    return RunRenderFormCommand(arguments, QFile::decodeName(folder));
}
