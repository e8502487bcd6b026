// The entry of the library pertn_render, which the program loads for its render-form command only.
#include "app/render/EngineGraph.h"
#include "app/render/GraphRequest.h"
#include "app/render/RenderFormCommand.h"
#include "platform/fonts/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

#include <cstring>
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
    return runRenderFormCommand(arguments, QFile::decodeName(folder));
}

namespace {

int fail(const QString& reason, char* failure, int failureSize)
{
    if (failure && failureSize > 0) {
        const QByteArray text = reason.toUtf8().left(failureSize - 1);
        std::memcpy(failure, text.constData(), std::size_t(text.size()));
        failure[text.size()] = 0;
    }
    return 1;
}

}  // namespace

extern "C" Q_DECL_EXPORT int pertnDrawGraph(const PertnGraphRequest* request, const char* folder, char* failure,
                                            int failureSize)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return fail(QStringLiteral("the program's application object has no fonts"), failure, failureSize);
    const EngineLibrary engine(QFile::decodeName(folder));
    if (!engine.ok())
        return fail(QStringLiteral("the engine cannot be used: %1").arg(engine.missing()), failure, failureSize);
    const EngineGraph graph{request->kind, request->values, request->fonts,
                            request->axis, request->series, request->categories};
    const std::variant<QImage, QString> page = drawGraphPage(engine, graph, QSize(request->width, request->height),
                                                             request->dpi);
    if (const QString* reason = std::get_if<QString>(&page))
        return fail(*reason, failure, failureSize);
    const QString path = QFile::decodeName(request->png);
    const QFileInfo info(path);
    QSaveFile file(path);
    if ((info.exists() && !info.isFile()) || !file.open(QIODevice::WriteOnly)
        || !QImageWriter(&file, "png").write(std::get<QImage>(page)) || !file.commit())
        return fail(QStringLiteral("the PNG cannot be written: %1").arg(path), failure, failureSize);
    return 0;
}

extern "C" Q_DECL_EXPORT int pertnWithFonts(int* argc, char** argv, int (*body)(void*), void* context)
{
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        own = std::make_unique<QApplication>(*argc, argv);
        fonts::registerSubstitutes();
    }
    return body(context);
}
