/*
 * Reads facts, text and pictures out of PDF files by running command line tools. The functions
 * share runTool, whose empty result on failure carries through as 0, an empty string or a null
 * image.
 */
#include "support/PdfTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport {
namespace {

QString pdfInfoField(const QString& pdf, const QString& field)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // The multiline option lets ^ and $ match at each line of the output, and the field name is
    // escaped to be taken literally. "Pages: 3" gives "3".
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

}  // namespace

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Output is dropped when the exit code is not 0, so a partial result never reaches the caller.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString& pdf)
{
    return pdfInfoField(pdf, QStringLiteral("Pages")).toInt();
}

QString pdfPageSize(const QString& pdf)
{
    return pdfInfoField(pdf, QStringLiteral("Page size"));
}

QString pdfText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    // The closing "-" sends the text to standard output, where runTool picks it up.
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-enc"),
                    QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

QImage pdfPageImage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString number = QString::number(page);
    const QString stem = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    // With -singlefile the name has no page number. The image is loaded before the temporary
    // folder is removed, and is null if the tool wrote nothing.
    return QImage(stem + QStringLiteral(".png"));
}

}  // namespace testsupport
