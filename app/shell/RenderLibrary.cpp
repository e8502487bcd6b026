/*
 * Reaches the renderer through entry points resolved at run time in the pertn_render library
 * beside the program. Two functions pass main()'s arguments on, for the render-form command or for
 * a body that needs fonts; the third packs a chart into a plain request of C strings and sizes.
 * Each reports a library that cannot be loaded, as exit code 1 or as the returned text.
 */
#include "app/shell/RenderLibrary.h"

#include "app/render/GraphRequest.h"
#include "app/review/SeasonReport.h"
#include "app/shell/ProgramFolder.h"
#include "platform/sjis/Sjis.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

namespace {

using RenderFormFunction = int (*)(int* argc, char** argv, const char* folder);

}  // namespace

int runRenderFormLibrary(int& argc, char* argv[])
{
    const QString folder = programFolder();
    QLibrary render(folder + QStringLiteral("/pertn_render"));
    const auto run = reinterpret_cast<RenderFormFunction>(render.resolve("pertnRenderForm"));
    if (!run) {
        QTextStream(stderr) << "pertn render-form: the renderer cannot be loaded: " << render.errorString() << '\n';
        return 1;
    }
    // The temporary holding the encoded folder lives until the call returns, so the pointer is
    // valid for the whole run.
    return run(&argc, argv, QFile::encodeName(folder).constData());
}

namespace {

// The season chart's page: 200 mm by 100 mm at 150 dpi.
constexpr int kGraphWidth = 1181;
// 100 / 25.4 * 150 = 590.6, rounded to 591; the width comes from 1181.1 in the same way.
constexpr int kGraphHeight = 591;
constexpr int kGraphDpi = 150;
constexpr int kFailureSize = 512;

}  // namespace

QString drawGraphPng(const GraphTexts& graph, const QString& png)
{
    const QString folder = programFolder();
    QLibrary render(folder + QStringLiteral("/pertn_render"));
    const auto draw = reinterpret_cast<PertnDrawGraph>(render.resolve("pertnDrawGraph"));
    if (!draw)
        return QStringLiteral("the renderer cannot be loaded: %1").arg(render.errorString());
    // The request holds bare pointers into these arrays, so they stay named locals until draw has
    // returned.
    const QByteArray values = sjis::fromUnicode(graph.values);
    const QByteArray fonts = sjis::fromUnicode(graph.fonts);
    const QByteArray axis = sjis::fromUnicode(graph.axis);
    const QByteArray series = sjis::fromUnicode(graph.series);
    const QByteArray categories = sjis::fromUnicode(graph.categories);
    const QByteArray path = QFile::encodeName(QFileInfo(png).absoluteFilePath());
    const PertnGraphRequest request{graph.kind,         values.constData(),     fonts.constData(), axis.constData(),
                                    series.constData(), categories.constData(), kGraphWidth,       kGraphHeight,
                                    kGraphDpi,          path.constData()};
    char failure[kFailureSize] = {};
    // Nonzero means failure, with the reason in the buffer as UTF-8, unlike the request's texts,
    // which go out through sjis.
    if (draw(&request, QFile::encodeName(folder).constData(), failure, kFailureSize) != 0)
        return QString::fromUtf8(failure);
    return {};
}

int runWithFonts(int& argc, char* argv[], int (*body)(void* context), void* context)
{
    QLibrary render(programFolder() + QStringLiteral("/pertn_render"));
    const auto run = reinterpret_cast<PertnWithFonts>(render.resolve("pertnWithFonts"));
    // Without the library the body is never called; context is passed through untouched.
    if (!run) {
        QTextStream(stderr) << "pertn: the renderer cannot be loaded: " << render.errorString() << '\n';
        return 1;
    }
    return run(&argc, argv, body, context);
}
