/*
 * Joins PDF files into one with qpdf, first wholly in memory and then to disk. A fault while
 * reading or joining therefore leaves the target untouched, and it comes back as text, not as an
 * exception.
 */
#include "app/shell/JoinPdf.h"

#include <QFile>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <vector>

namespace {

// The joined document in memory: the pages are copied lazily, so the inputs live until it is written.
std::shared_ptr<Buffer> joined(const QStringList& parts)
{
    std::vector<std::unique_ptr<QPDF>> inputs;
    QPDF output;
    output.emptyPDF();
    QPDFPageDocumentHelper pages(output);
    for (const QString& part : parts) {
        auto input = std::make_unique<QPDF>();
        input->processFile(QFile::encodeName(part).constData());
        // false appends the page after those already there, which keeps the order of the parts and
        // of their pages.
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*input).getAllPages())
            pages.addPage(page, false);
        // Keeps the input alive past this loop until the writer has run.
        inputs.push_back(std::move(input));
    }
    QPDFWriter writer(output);
    writer.setOutputMemory();
    writer.write();
    return writer.getBufferSharedPointer();
}

}  // namespace

QString JoinPdf(const QStringList& parts, const QString& target)
{
    std::shared_ptr<Buffer> document;
    try {
        document = joined(parts);
    } catch (const std::exception& fault) {
        return QStringLiteral("cannot join the pages: %1").arg(QString::fromLocal8Bit(fault.what()));
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
    const auto size = qint64(document->getSize());
    // A short write counts as a failure and skips commit(). Without a commit QSaveFile discards
    // its temporary file, and an existing target stays as it was.
    if (file.write(reinterpret_cast<const char*>(document->getBuffer()), size) != size || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
    return {};
}
