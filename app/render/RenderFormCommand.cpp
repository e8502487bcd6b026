/*
 * Runs the render-form command from its arguments to a saved PNG. parse turns the arguments into a
 * RenderRequest or a reason, runRenderFormCommand checks the files and loads the engine, and
 * render drives one bitmap instance through the form, its fields and its grid rows before savePng
 * writes the image. Field, row and form path texts are converted to CP932 for the engine, and
 * refused when a character would be lost. A failure prints its message to stderr and becomes the
 * exit code.
 */
#include "app/render/RenderFormCommand.h"

#include "app/render/EngineInstance.h"
#include "app/render/EngineLibrary.h"
#include "app/render/ExitCodes.h"
#include "app/render/RenderWindow.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/sjis/Sjis.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace {

using exitcodes::kFailed;
using exitcodes::kUsageError;
constexpr int kDefaultDpi = 200;
constexpr int kMaxDpi = 1200;
// The engine sizes its bitmap once the page is known; until then a square inch stands in, a pixel
// even at 1 dpi.
constexpr int kFirstBitmapSide = 2540;

using Assignment = std::pair<QByteArray, QByteArray>;  // name and value, CP932

// What parse has checked: page is at least 1, dpi lies between 1 and 1200, and the names and
// values are already in CP932. The form and PNG paths are still Unicode and not yet checked.
struct RenderRequest {
    QString form;
    int page = 0;
    std::vector<Assignment> fields;
    std::vector<Assignment> rows;  // in the order of their rows
    int dpi = kDefaultDpi;
    QString png;
};

QTextStream& err()
{
    static QTextStream stream(stderr);
    stream.setEncoding(QStringConverter::Utf8);
    return stream;
}

int usageError(const QString& reason)
{
    err() << "pertn render-form: " << reason << "\nusage: pertn render-form " << kRenderFormUsage << Qt::endl;
    return kUsageError;
}

int failure(const QString& reason)
{
    err() << "pertn render-form: " << reason << Qt::endl;
    return kFailed;
}

int engineFailure(const char* call, int code)
{
    return failure(QStringLiteral("%1 failed with the engine's code %2").arg(QLatin1String(call)).arg(code));
}

// The text in CP932, as the engine takes it; nullopt when CP932 cannot hold every character.
std::optional<QByteArray> toCp932(const QString& text)
{
    QByteArray bytes = sjis::fromUnicode(text);
    // Converting back and comparing shows a loss: a character CP932 cannot hold does not come back
    // as itself.
    if (sjis::toUnicode(bytes) != text)
        return std::nullopt;
    return bytes;
}

std::optional<int> numberIn(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt reports failure for text that is no number and for a number beyond the int range, so
    // "99999999999" is refused rather than wrapped.
    return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// NAME=VALUE in CP932, or the reason it is none.
std::variant<Assignment, QString> assignment(const QString& option, const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    // A missing "=" gives -1 and an empty name gives 0, and both are refused. Only the first "="
    // splits: "A=B=C" is the name A with the value B=C, and "A=" has an empty value.
    if (equals <= 0)
        return QStringLiteral("--%1 takes NAME=VALUE: %2").arg(option, text);
    const std::optional<QByteArray> name = toCp932(text.left(equals));
    const std::optional<QByteArray> value = toCp932(text.mid(equals + 1));
    if (!name || !value)
        return QStringLiteral("a character of --%1 is not in CP932: %2").arg(option, text);
    return Assignment(*name, *value);
}

// The request, or the reason the arguments make none.
std::variant<RenderRequest, QString> parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption page(QStringLiteral("page"), QString(), QStringLiteral("N"));
    const QCommandLineOption field(QStringLiteral("field"), QString(), QStringLiteral("NAME=VALUE"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QString(), QStringLiteral("D"));
    const QCommandLineOption row(QStringLiteral("row"), QString(), QStringLiteral("GRID=CELLS"));
    const QCommandLineOption png(QStringLiteral("png"), QString(), QStringLiteral("FILE"));
    parser.addOptions({page, field, row, dpi, png});
    // QCommandLineParser skips the first entry as the program's name, so the command's name stands
    // there; without it the first argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("render-form")} + arguments))
        return parser.errorText();
    if (parser.positionalArguments().size() != 1)
        return QStringLiteral("one form file is needed");
    if (!parser.isSet(page) || !parser.isSet(png))
        return QStringLiteral("--page and --png are needed");

    RenderRequest request;
    request.form = parser.positionalArguments().front();
    request.png = parser.value(png);
    const std::optional<int> pageNumber = numberIn(parser.value(page), 1, INT32_MAX);
    if (!pageNumber)
        return QStringLiteral("--page takes a page number from 1");
    request.page = *pageNumber;
    if (parser.isSet(dpi)) {
        const std::optional<int> resolution = numberIn(parser.value(dpi), 1, kMaxDpi);
        if (!resolution)
            return QStringLiteral("--dpi takes a resolution from 1 to %1").arg(kMaxDpi);
        request.dpi = *resolution;
    }
    // Both options collect into lists with the same checks. values() keeps the order of the
    // command line, which render relies on to number the rows.
    for (const auto& [option, list] : {std::pair{&field, &request.fields}, std::pair{&row, &request.rows}}) {
        for (const QString& text : parser.values(*option)) {
            std::variant<Assignment, QString> parsed = assignment(option->names().front(), text);
            if (const QString* reason = std::get_if<QString>(&parsed))
                return *reason;
            list->push_back(std::get<Assignment>(std::move(parsed)));
        }
    }
    return request;
}

bool savePng(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing PNG as it was. Whether the target may be written over is asked
    // again after the writing, as that can change meanwhile.
    if (!files::writableOver(path) || !file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(image) || !files::writableOver(path)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The page drawn by the engine's bitmap instance and saved as the PNG straight from the instance's
// bitmap: one page's pixels are held once, however large the page. The instance closes with its
// page open, so the bitmap file it names (in a folder of its own) is never written. 0 or the exit
// code.
int render(const RenderRequest& request, const EngineLibrary& engine)
{
    const std::optional<QByteArray> form = toCp932(QFileInfo(request.form).absoluteFilePath());
    if (!form)
        return failure(QStringLiteral("the form's path has a character that is not in CP932: %1").arg(request.form));
    const QTemporaryDir folder;
    if (!folder.isValid())
        return failure(QStringLiteral("no temporary folder for the page: %1").arg(folder.errorString()));
    const QByteArray bitmapPath = sjis::fromUnicode(folder.filePath(QStringLiteral("page.bmp")));
    // The window and the folder are declared before the instance so that they outlive it: the
    // instance closes first on every return.
    RenderWindow window(request.dpi);
    const EngineInstance instance(engine,
                                  engine.create(ML_KIND_BITMAP, MLHWND(window.winId()), 0, 0, kFirstBitmapSide,
                                                kFirstBitmapSide, bitmapPath.constData()));
    const int32_t handle = instance.handle();
    if (handle <= 0)
        return failure(QStringLiteral("mlCreate failed with the engine's code %1 (open error %2)")
                           .arg(handle)
                           .arg(engine.openError()));
    if (const int32_t rc = engine.setForm(handle, form->constData(), request.page, "", 100, 0, 0))
        return engineFailure("mlSetForm", rc);
    // The page's paper in tenths of a millimetre, the bitmap's in hundredths.
    const int32_t width = engine.getLong(handle, ML_GET_PAPER_WIDTH);
    const int32_t height = engine.getLong(handle, ML_GET_PAPER_HEIGHT);
    if (width <= 0 || height <= 0)
        return failure(QStringLiteral("the page has no paper size (%1 x %2)").arg(width).arg(height));
    // Tenths times ten are hundredths: a page 210 mm wide reports 2100 and asks for 21000. The
    // bitmap gets this size before the document starts, in place of the square inch it was created
    // with.
    if (const int32_t rc = engine.createBitmap(handle, width * 10, height * 10))
        return engineFailure("mlCreateBitmap", rc);
    if (const int32_t rc = engine.startDoc(handle, "render-form", ""))
        return engineFailure("mlStartDoc", rc);
    // The first field or row the engine refuses ends the command, so no PNG is written from a
    // partly filled page.
    for (const auto& [name, value] : request.fields) {
        if (const int32_t rc = engine.setFieldText(handle, name.constData(), value.constData()))
            return failure(QStringLiteral("mlSetFieldText of %1 failed with the engine's code %2")
                               .arg(sjis::toUnicode(name))
                               .arg(rc));
    }
    std::map<QByteArray, int32_t> rowsSoFar;
    for (const auto& [name, cells] : request.rows) {
        // operator[] starts a grid's counter at 0, so its first row is number 1. Rows of different
        // grids may be mixed: A, B, A gives A row 1, B row 1, A row 2.
        const int32_t number = ++rowsSoFar[name];
        if (const int32_t rc = engine.setFieldGrid(handle, name.constData(), number, cells.constData()))
            return failure(QStringLiteral("mlSetFieldGrid of %1 row %2 failed with the engine's code %3")
                               .arg(sjis::toUnicode(name))
                               .arg(number)
                               .arg(rc));
    }
    if (const int32_t rc = engine.drawForm(handle, ML_PART_ALL))
        return engineFailure("mlDrawForm", rc);
    // The engine tells which context it drew on; the table finds the object behind that handle,
    // and the cast gives null for no context or one of another kind.
    const auto* bitmap = dynamic_cast<const gdi::BitmapDC*>(gdi::contexts::find(engine.getLong(handle, ML_GET_DC)));
    if (!bitmap)
        return failure(QStringLiteral("the engine drew on no bitmap"));
    // Qt copies the pixels of an image a painter is active on whenever the image is copied, as the
    // writer does: the PNG is written from a view of the same pixels.
    const QImage& image = bitmap->image();
    // The view owns no pixels and takes over the bitmap's own line length, so it must be used up
    // while the bitmap exists.
    if (!savePng(QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format()),
                 request.png))
        return failure(QStringLiteral("the PNG cannot be written: %1").arg(request.png));
    // The path goes to stdout only once the PNG is in place, so a caller can read it as the sign
    // of success.
    QTextStream(stdout) << request.png << Qt::endl;
    return 0;
}

}  // namespace

int runRenderFormCommand(const QStringList& arguments, const QString& engineFolder)
{
    const std::variant<RenderRequest, QString> parsed = parse(arguments);
    if (const QString* reason = std::get_if<QString>(&parsed))
        return usageError(*reason);
    const RenderRequest& request = std::get<RenderRequest>(parsed);
    // The form and the target are checked before the engine is loaded, so a mistyped path fails
    // without it.
    if (!QFileInfo(request.form).isFile())
        return failure(QStringLiteral("no form file %1").arg(request.form));
    if (const QString reason = files::notWritableReason(request.png); !reason.isEmpty())
        return failure(reason);
    const EngineLibrary engine(engineFolder);
    if (!engine.ok())
        return failure(QStringLiteral("the engine cannot be used: %1").arg(engine.missing()));
    return render(request, engine);
}
