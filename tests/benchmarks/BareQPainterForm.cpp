// bare_qpainter_form TEXTS DPI WIDTH HEIGHT PNG: the least a Qt program does to draw a form page's texts and
// save it as a PNG, the floor that `pertn render-form` is measured against (docs/performance.md).
// TEXTS holds one text a line, "LEFT TOP HEIGHT TEXT" in points, tab-separated (form-texts.py
// makes it from a PDF page); the page is WIDTH x HEIGHT pixels, white, each text drawn with one
// QPainter::drawText in IPAGothic, unhinted, at its height.
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr qreal kPointsPerInch = 72;
constexpr qint64 kMaxTextsBytes = 1 << 20;

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 6) {
        std::fputs("usage: bare_qpainter_form TEXTS DPI WIDTH HEIGHT PNG\n", stderr);
        return 2;
    }
    QFile texts(QString::fromLocal8Bit(argv[1]));
    if (!texts.open(QIODevice::ReadOnly))
        return 1;
    const QStringList lines = QString::fromUtf8(texts.read(kMaxTextsBytes)).split(u'\n', Qt::SkipEmptyParts);
    const qreal scale = QByteArray(argv[2]).toInt() / kPointsPerInch;
    QImage page(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt(), QImage::Format_RGB32);
    if (page.isNull())
        return 1;
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("IPAGothic"));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 4)
            continue;
        font.setPixelSize(qMax(1, qRound(fields[2].toDouble() * scale)));
        painter.setFont(font);
        painter.drawText(
            QPointF(fields[0].toDouble() * scale, fields[1].toDouble() * scale + QFontMetricsF(font).ascent()),
            fields[3]);
    }
    painter.end();
    QImageWriter writer(QString::fromLocal8Bit(argv[5]), "png");
    return writer.write(page) ? 0 : 1;
}
