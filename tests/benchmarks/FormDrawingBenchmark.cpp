// Drawing a page of a race day's form: 18 runners' worth of data fields (612 texts of numbers and
// Japanese names) at 600 dpi through the engine's walk and text layout (BM_DrawRunnerPage), beside
// QPainter drawing the same texts at the same places in the same face and size
// (BM_BareQPainterRunnerPage), the floor the engine is measured against (docs/performance.md).
#include "engine/formpage/FormDrawing.h"
#include "engine/forms/EditMask.h"
#include "engine/forms/Fields.h"
#include "engine/forms/Form.h"
#include "engine/forms/FormLoader.h"
#include "engine/instance/MlContext.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderTarget.h"
#include "platform/fonts/Fonts.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/sjis/Sjis.h"
#include "tools/mfmc/FormCompiler.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kResolution = 600;
constexpr int kRunners = 18;
constexpr int kLinesPerRunner = 2;
constexpr int kColumns = 17;
// A twip is 1/1440 inch, hence the divisions by 1440 below.
constexpr int kPageWidth = 11906;  // A4, twips
constexpr int kPageHeight = 16838;
// The grid fits the page: 17 columns end at 360 + 17 × 660 = 11580 of 11906 twips, and 36 lines
// end at 720 + 36 × 420 = 15840 of 16838.
constexpr int kLeft = 360;
constexpr int kTop = 720;
constexpr int kFieldWidth = 660;
constexpr int kFieldHeight = 420;
constexpr int kSize = 80;  // tenths of a point

// Both benchmarks draw from this one list, which keeps their texts and places the same.
struct Field {
    QByteArray name;
    QString value;
    int x = 0;  // twips
    int y = 0;
};

QString valueOf(int runner, int line, int column)
{
    static const QStringList names{QStringLiteral("サクラノハナ"), QStringLiteral("ミドリカゼ"),
                                   QStringLiteral("トウカイ"), QStringLiteral("キタノホシ")};
    switch (column % 6) {
    case 0:
        return names.at((runner + column) % names.size());
    case 1:
        // Only columns 1, 7 and 13 come here, so the last part is at most 1 + 7 = 8 and stays one
        // digit.
        return QStringLiteral("1:%1.%2").arg(30 + runner).arg(line + column % 10);
    case 2:
        return QStringLiteral("%1.0").arg(52 + runner % 6);
    case 3:
        return QStringLiteral("東京%1").arg(1200 + 200 * (column % 5));
    case 4:
        return QString::number(runner * 3 + line + column);
    default:
        return QStringLiteral("良 %1着").arg(column % 9 + 1);
    }
}

std::vector<Field> runnerFields()
{
    std::vector<Field> fields;
    for (int runner = 0; runner < kRunners; ++runner)
        for (int line = 0; line < kLinesPerRunner; ++line)
            for (int column = 0; column < kColumns; ++column)
                fields.push_back({QByteArray("F") + QByteArray::number(runner) + '_' + QByteArray::number(line) + '_'
                                      + QByteArray::number(column),
                                  valueOf(runner, line, column), kLeft + column * kFieldWidth,
                                  kTop + (runner * kLinesPerRunner + line) * kFieldHeight});
    return fields;
}

QString formSource(const std::vector<Field>& fields)
{
    QString source = QStringLiteral("form colorMode=1\nfont number=1 trueType=1 name=\"ＭＳ 明朝\" charSet=128\n"
                                    "page key=\"A4\" paper=9 orientation=1 width=%1 height=%2\n")
                         .arg(kPageWidth)
                         .arg(kPageHeight);
    // The name before the tab is the key by which the values are set later, so it must be the same
    // in both places. Each arg() fills the lowest marker left, so the calls must keep the order of
    // the markers.
    for (const Field& field : fields)
        source += QStringLiteral("data definition=\"%1\\t&&&&&&&&&&&&&&&&\" font=1 size=%2 widthPercent=100 "
                                 "lineSpacing=128 charSpacing=128 x=%3 y=%4 width=%5 height=%6\n")
                      .arg(QString::fromLatin1(field.name))
                      .arg(kSize)
                      .arg(field.x)
                      .arg(field.y)
                      .arg(kFieldWidth)
                      .arg(kFieldHeight);
    return source;
}

QSize pagePixels()
{
    // Multiplying before dividing keeps the precision; the integer division then drops the
    // fraction, which gives 4960 × 7015 pixels.
    return {kPageWidth * kResolution / 1440, kPageHeight * kResolution / 1440};
}

void BM_DrawRunnerPage(benchmark::State& state)
{
    fonts::registerSubstitutes();
    const std::vector<Field> fields = runnerFields();
    const MfmCompileResult compiled = compileForm(formSource(fields));
    QBuffer file;
    // The data has to be set while the buffer is closed, since QBuffer ignores setData() once it
    // is open.
    file.setData(compiled.bytes);
    file.open(QIODevice::ReadOnly);
    MlForm form;
    // The load is tried only when the compiler reported no error, and 0 is its success. Leaving
    // before the loop is what SkipWithError expects.
    if (!compiled.error.isEmpty() || loadForm(file, 1, "A4", form) != 0) {
        state.SkipWithError("the benchmark's form does not load");
        return;
    }
    // The values are converted to Shift-JIS and set once, outside the timed loop, so that the loop
    // measures drawing alone.
    const MlEditSettings edit;
    for (const Field& field : fields)
        mlfields::setText(form.page(), field.name, sjis::fromUnicode(field.value), edit);

    gdi::BitmapDC dc(pagePixels(), kResolution, kResolution);
    MlRenderState render;
    render.binding.kind = ML_KIND_BITMAP;
    render.binding.drawResolution = kResolution;
    render.binding.referenceResolution = kResolution;
    // 144000 / 600 = 240, which is a pixel's 2.4 twips in hundredths. Drawing and reference values
    // are equal, so nothing is scaled between them.
    render.binding.drawPixelSize = 144000 / kResolution;
    render.binding.referencePixelSize = 144000 / kResolution;
    const MlPatternBitmaps patterns;
    for (auto _ : state) {
        // The target is rebuilt for each pass but refers to the same bitmap and form, so later
        // passes draw over the earlier ones.
        MlRenderTarget target{dc, dc, render, form, patterns, 1, false, false, false, false, {}};
        benchmark::DoNotOptimize(drawFormPage(target, 1));
    }
    state.counters["fields"] = double(fields.size());
}
BENCHMARK(BM_DrawRunnerPage)->Unit(benchmark::kMillisecond);

void BM_BareQPainterRunnerPage(benchmark::State& state)
{
    fonts::registerSubstitutes();
    const std::vector<Field> fields = runnerFields();
    QImage image(pagePixels(), QImage::Format_RGB32);
    // The page is cleared once, before timing, so the loop pays for the texts and not for the
    // fill.
    image.fill(Qt::white);
    QFont font(fonts::substituteFor(fonts::kMincho));
    // As the engine's output font is made (platform/gdi/Font.cpp): outlines, unhinted, and a cell
    // (ascent + descent) of the requested height, size × 2 / pixel size.
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // 80 × 2 = 160 twips, and 160 × 600 / 1440 gives 66 pixels after truncation.
    const int cell = kSize * 2 * kResolution / 1440;
    font.setPixelSize(cell);
    const QFontMetricsF natural(font);
    // The first size serves only to measure the face. If its ascent and descent came to 72.6 at 66
    // pixels, the size would become 66 × 66 / 72.6 = 60, which brings the cell back to about 66.
    font.setPixelSize(int(std::lround(cell * cell / (natural.ascent() + natural.descent()))));
    // Taken after the final size is set; drawText() wants the baseline, while a field's y is its
    // top.
    const int ascent = QFontMetrics(font).ascent();
    for (auto _ : state) {
        // Opening and closing the painter is part of each timed pass.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (const Field& field : fields)
            painter.drawText(QPoint(field.x * kResolution / 1440, field.y * kResolution / 1440 + ascent), field.value);
    }
    state.counters["fields"] = double(fields.size());
}
BENCHMARK(BM_BareQPainterRunnerPage)->Unit(benchmark::kMillisecond);

}  // namespace
