#include "engine/forms/Form.h"
#include "engine/graph/ChartDescription.h"
#include "engine/graph/ChartDrawing.h"
#include "engine/graph/GraphCall.h"
#include "engine/include/mlreport.h"
#include "engine/instance/MlContext.h"
#include "engine/outputs/RecordedCalls.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderTarget.h"
#include "platform/gdi/BitmapDC.h"
#include "tests/engine/support/BitmapPage.h"
#include "tests/engine/support/DrawnPage.h"
#include "tests/engine/support/WindowOnPrintServer.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <string>

using namespace mlgraph;

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A white bitmap at 254 pixels per inch, where a millimetre is 10 pixels, drawn on as a printer.
class ChartCanvas {
public:
    explicit ChartCanvas(int colorMode = 1) : m_dc(QSize(1100, 900), 254, 254), m_colorMode(colorMode)
    {
        m_dc.clear(Qt::white);
        m_state.binding.kind = ML_KIND_PRINTER;
        m_state.binding.drawResolution = 254;
        m_state.binding.referenceResolution = 254;
    }

    int draw(int kind, const ChartTexts& texts, QRect box = QRect(0, 0, 1000, 800))
    {
        MlRenderTarget target = this->target();
        return drawChart(target, parseChart(kind, texts, m_colorMode), box);
    }
    int drawInHundredths(int kind, const ChartTexts& texts, QRect hundredthsMm)
    {
        MlRenderTarget target = this->target();
        return drawGraph(target, kind, hundredthsMm, texts);
    }
    QRgb at(int x, int y) const { return m_dc.image().pixel(x, y); }
    const QImage& image() const { return m_dc.image(); }
    gdi::BitmapDC& dc() { return m_dc; }

private:
    MlRenderTarget target()
    {
        return MlRenderTarget{m_dc, m_dc, m_state, m_form, m_patterns, m_colorMode, false, false, false, false, {}};
    }

    gdi::BitmapDC m_dc;
    MlRenderState m_state;
    MlForm m_form;
    MlPatternBitmaps m_patterns;
    int m_colorMode;
};

int countPixels(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

// Pixels with a hue; the greys of smoothed text edges are black on white.
int countColoured(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    }
    return count;
}

// Three series without categories, red, green and blue, solid: 30, 60 and 90 on 0 to 100 by 30.
const ChartTexts kThreeBars{"30,60,90", "", "0,100,30", "A,255,,,1,0,0,B,65280,,,1,0,0,C,16711680,,,1,0,0", ""};

TEST(GraphDrawing, ABarLiesWhereTheLayoutPutsIt)
{
    ChartCanvas canvas;
    ASSERT_EQ(canvas.draw(2, kThreeBars), 0);
    // Without fonts: PL 170, PT 30, PB 686, B 265; bar 1 is 88 wide from 170 + 265 + 88 and
    // 60 × 656 / 100 = 393 high above PB.
    const QRgb green = 0xFF00FF00;
    EXPECT_EQ(canvas.at(523, 500), green);
    EXPECT_EQ(canvas.at(610, 500), green);
    EXPECT_EQ(canvas.at(522, 500), kWhite);
    EXPECT_EQ(canvas.at(611, 500), kWhite);
    EXPECT_EQ(canvas.at(567, 293), green);
    EXPECT_EQ(canvas.at(567, 292), kWhite);
    // Bars 0 and 2, each a third of its band and starting a third into it.
    EXPECT_EQ(canvas.at(258, 600), kRed);
    EXPECT_EQ(canvas.at(257, 600), kWhite);
    EXPECT_EQ(canvas.at(788, 200), 0xFF0000FF);
    EXPECT_EQ(canvas.at(876, 200), kWhite);
    // The axes in black, the vertical one ending at PB with its end pixel.
    EXPECT_EQ(canvas.at(170, 30), kBlack);
    EXPECT_EQ(canvas.at(170, 686), kBlack);
    EXPECT_EQ(canvas.at(900, 686), kBlack);
    // A tick a millimetre long at the first whole step above PB (686 − 197).
    EXPECT_EQ(canvas.at(179, 489), kBlack);
    EXPECT_EQ(canvas.at(181, 489), kWhite);
}

TEST(GraphDrawing, HorizontalBarsRunFromTheZeroLine)
{
    ChartCanvas canvas;
    // Two categories, one series at 80 and −25 on −50 to 100 by 40, box as laid out by hand.
    const ChartTexts texts{"80,-25", "", "-50,100,40", "A,255,,,1,0,0", "X,,Y,"};
    ASSERT_EQ(canvas.draw(1, texts, QRect(100, 50, 1200, 600)), 0);
    // Zero line at x 544; B 239, one bar of 239 / 3 = 79 starting 79 into each band from PB 560.
    EXPECT_EQ(canvas.at(544, 300), kBlack);
    EXPECT_EQ(canvas.at(700, 560 - 79 - 40), kRed);  // category 0 to the right of zero
    EXPECT_EQ(canvas.at(544 + 393 + 2, 560 - 79 - 40), kWhite);
    EXPECT_EQ(canvas.at(500, 560 - 240 - 79 - 40), kRed);  // category 1 to the left
    EXPECT_EQ(canvas.at(544 - 123 - 2, 560 - 240 - 79 - 40), kWhite);
}

TEST(GraphDrawing, ColourModeZeroDrawsEverySeriesBlackOnWhite)
{
    // Every kind, hatched fills on a green background and red texts: nothing but black and white.
    const ChartTexts axisCharts{"30,60,90,20,40,80", "Sans,10,Sans,10,Sans,10", "0,100,30,255,T",
                                "A,255,65280,255,6,0,2,B,16711680,65280,255,11,1,3", "X,255,Y,255,Z,255"};
    for (const int kind : {1, 2, 3, 5, 7}) {
        ChartCanvas colour(1);
        ASSERT_EQ(colour.draw(kind, axisCharts), 0) << kind;
        EXPECT_GT(countColoured(colour.image()), 0) << kind;
        ChartCanvas mono(0);
        ASSERT_EQ(mono.draw(kind, axisCharts), 0) << kind;
        EXPECT_GT(countPixels(mono.image(), kBlack), 0) << kind;
        EXPECT_EQ(countColoured(mono.image()), 0) << kind;
    }
    ChartCanvas mono(0);
    ASSERT_EQ(mono.draw(4, axisCharts), 0);
    EXPECT_EQ(countColoured(mono.image()), 0);
    ChartCanvas monoScatter(0);
    ASSERT_EQ(monoScatter.draw(6, {"10,10,50,50", "Sans,10,Sans,10", "0,100,25,255", "0,100,25,255", "2,255"}), 0);
    EXPECT_EQ(countColoured(monoScatter.image()), 0);
}

TEST(GraphDrawing, PieSegmentsTurnClockwiseFromTwelve)
{
    ChartCanvas canvas;
    // 1, 1 and 2: red from 0 to 90 degrees, green from 90 to 180, blue the left half.
    ASSERT_EQ(canvas.draw(3, {"1,1,2", "", "0", "A,255,,,1,0,0,B,65280,,,1,0,0,C,16711680,,,1,0,0", ""}), 0);
    // Without a font the square starts at (30, 30), side min(1000 − 140 − 120, 800 − 80 − 30) = 690.
    const QPoint c(30 + 345, 30 + 345);
    EXPECT_EQ(canvas.at(c.x() + 100, c.y() - 100), kRed);
    EXPECT_EQ(canvas.at(c.x() + 100, c.y() + 100), 0xFF00FF00);
    EXPECT_EQ(canvas.at(c.x() - 100, c.y() + 100), 0xFF0000FF);
    EXPECT_EQ(canvas.at(c.x() - 100, c.y() - 100), 0xFF0000FF);
}

// The bounds of the pixels of a colour family.
QRect boundsOf(const QImage& image, bool (*family)(QRgb))
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (family(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

TEST(GraphDrawing, TheRadarsTopLabelStandsClearOfTheRingLabelsAndTitle)
{
    ChartCanvas canvas;
    // Large value and category fonts; the top spoke's label red, the ring labels and title blue.
    ASSERT_EQ(canvas.draw(4,
                          {"50,60,70,80", "Sans,24,Sans,10,Sans,24", "0,100,50,16711680,Title", "S,0,16777215,0,0,0,0",
                           "Top,255,B,0,C,0,D,0"}),
              0);
    const QRect red = boundsOf(canvas.image(), [](QRgb p) { return qRed(p) > 160 && qGreen(p) < 96 && qBlue(p) < 96; });
    const QRect blue = boundsOf(canvas.image(),
                                [](QRgb p) { return qBlue(p) > 160 && qRed(p) < 96 && qGreen(p) < 96; });
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_FALSE(red.intersects(blue)) << "top label " << red.top() << "-" << red.bottom() << ", ring labels "
                                       << blue.top() << "-" << blue.bottom();
}

TEST(GraphDrawing, TheContextKeepsItsObjectsAndColours)
{
    ChartCanvas canvas;
    gdi::DeviceContext& dc = canvas.dc();
    const gdi::Pen pen(gdi::PenStyle::Dot, 3, Qt::magenta);
    dc.select(pen);
    dc.setTextColor(Qt::cyan);
    dc.setBkColor(Qt::yellow);
    dc.setBkMode(gdi::BkMode::Transparent);
    ASSERT_EQ(canvas.draw(7, {"1,2,3", "Sans,9,Sans,9,Sans,9", "0,10,2", "A,255,,,1,1,2", "X,,Y,,Z,"}), 0);
    EXPECT_EQ(dc.pen(), pen);
    EXPECT_EQ(dc.textColor(), QColor(Qt::cyan));
    EXPECT_EQ(dc.bkColor(), QColor(Qt::yellow));
    EXPECT_EQ(dc.bkMode(), gdi::BkMode::Transparent);
}

struct FailureCase {
    int kind;
    ChartTexts texts;
};

class GraphFailures : public ::testing::TestWithParam<FailureCase> { };

TEST_P(GraphFailures, AreGraphErrors)
{
    ChartCanvas canvas;
    EXPECT_EQ(canvas.draw(GetParam().kind, GetParam().texts), ML_ERR_GRAPH);
}

INSTANTIATE_TEST_SUITE_P(
    Graph, GraphFailures,
    ::testing::Values(FailureCase{2, {"1", "", "100,100,10", "A", ""}},  // no range
                      FailureCase{2, {"1", "", "0,100,200", "A", ""}},  // the step exceeds the range
                      FailureCase{4, {"1", "", "0,100,10", "A", "X,0"}},  // one radar category
                      FailureCase{3, {"0,0", "", "0", "A,,,,,,,B", ""}},  // a pie adding up to 0
                      FailureCase{6, {"", "", "0,100,10", "0,100,10", ""}},  // no point
                      FailureCase{6, {"1,1", "", "0,100,10", "0,0,10", ""}},  // no horizontal range
                      FailureCase{7, {"1", "", "0,100,10", "A", ""}},  // one point and no interval
                      FailureCase{2, {"1", "", "0,100,10", "A,0,0,0,13", ""}},  // a fill not in the table
                      FailureCase{2, {"1", "", "0,100,10", "A,0,0,0,1,6", ""}}));  // a pen not in the table

TEST(GraphDrawing, ScatterPointsAreInUnitsOfTheDivisor)
{
    ChartCanvas plain;
    ASSERT_EQ(plain.draw(6, {"50,50", "", "0,100,25", "0,100,25", "1,255,1"}), 0);
    ChartCanvas divided;
    ASSERT_EQ(divided.draw(6, {"50000,50000", "", "0,100,25", "0,100,25", "1,255,1000"}), 0);
    // Vertical: PT 30, 4 steps of 164, PB 686; horizontal: 4 steps of 199 from 170. The point
    // (50, 50) is at (170 + 398, 686 − 328), a 12-pixel square marker filled black.
    EXPECT_EQ(plain.at(568, 358), kBlack);
    EXPECT_EQ(plain.at(568 - 6, 358), kRed);
    EXPECT_EQ(divided.image(), plain.image());
}

struct MarkerCase {
    int shape;
    bool topLeft, bottomLeft, middleLeft;  // whether these points of the marker's box are painted
};

class GraphMarkers : public ::testing::TestWithParam<MarkerCase> { };

// The point (50, 50) of the scatter above, a 12-pixel marker around (568, 358).
TEST_P(GraphMarkers, FillTheirShapeOfTheMarkerBox)
{
    const MarkerCase& c = GetParam();
    ChartCanvas canvas;
    const QByteArray marker = QByteArray::number(c.shape) + ",255,1";
    ASSERT_EQ(canvas.draw(6, {"50,50", "", "0,100,25", "0,100,25", marker}), 0);
    EXPECT_EQ(canvas.at(568, 358), kBlack) << c.shape;
    EXPECT_EQ(canvas.at(563, 353) != kWhite, c.topLeft) << c.shape;
    EXPECT_EQ(canvas.at(563, 362) != kWhite, c.bottomLeft) << c.shape;
    EXPECT_EQ(canvas.at(563, 358) != kWhite, c.middleLeft) << c.shape;
    EXPECT_EQ(canvas.at(575, 358), kWhite) << c.shape;
}

INSTANTIATE_TEST_SUITE_P(Graph, GraphMarkers,
                         ::testing::Values(MarkerCase{1, true, true, true},  // square
                                           MarkerCase{2, false, false, true},  // circle
                                           MarkerCase{3, false, true, false},  // apex at the top
                                           MarkerCase{4, true, false, false},  // apex at the bottom
                                           MarkerCase{5, false, false, true}),  // diamond
                         [](const auto& info) { return "shape" + std::to_string(info.param.shape); });

// A kind 6 graph item in a form: its stored coordinates are in thousandths of the axis units.
TEST(GraphItemDrawing, AScatterItemScalesItsPointsByAThousandth)
{
    DrawnPage::Options options;
    options.resolution = 254;
    options.size = QSize(1100, 900);
    // 5669 × 4535 twips are 10000 × 7999 hundredths of a millimetre.
    DrawnPage page(
        QStringLiteral("big definition=\"S\\t6\\t\\t0\\t\\t0\\t\\t0\\t0\\t100\\t25\\t0\\tV\\t0\\t100\\t25\\t0\\tH\\t"
                       "0\\t2\\t0\\t50000\\t50000\" fixed=1 content=13 x=0 y=0 width=5669 height=4535\n"),
        options);
    ASSERT_EQ(page.draw(ML_PART_ALL), 0);

    ChartCanvas direct;
    ASSERT_EQ(
        direct.drawInHundredths(6, {"50,50", "", "0,100,25,0,V", "0,100,25,0,H", "1,255,1"}, QRect(0, 0, 10000, 7999)),
        0);
    EXPECT_GT(countPixels(direct.image(), kRed), 0);
    EXPECT_EQ(page.image().convertToFormat(QImage::Format_RGB32), direct.image().convertToFormat(QImage::Format_RGB32));
}

TEST(GraphItemDrawing, AFieldItemDrawsItsStoredValueOnly)
{
    DrawnPage::Options options;
    options.resolution = 254;
    options.size = QSize(1100, 900);
    DrawnPage page(
        QStringLiteral("big definition=\"G\\t2\\t\\t0\\t\\t0\\t\\t0\\t0\\t100\\t30\\t0\\tT\\t1\\t"
                       "A\\t2\\t1\\t0\\t0\\t0\\t0\\t0\" fixed=0 content=13 x=0 y=0 width=5669 height=4535\n"),
        options);
    ASSERT_EQ(page.draw(ML_PART_ALL), 0);
    EXPECT_EQ(countPixels(page.image(), kWhite), 1100 * 900);
    page.page().setBigValue(0, "60");
    ASSERT_EQ(page.draw(ML_PART_ALL), 0);
    EXPECT_GT(countPixels(page.image(), kRed), 0);
}

TEST(GraphRecordedCall, KeepsItsNumbersAndTheLengthsOfItsTexts)
{
    const MlRecordedCall call = mlrecord::drawGraph(2, 10, 20, 300, 400, "1,2", "F,9", "0,10,2", "A", "");
    EXPECT_EQ(call.number, ML_ORD_DRAW_GRAPH);
    ASSERT_EQ(call.block.size(), 32);
    const char* b = call.block.constData();
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(b), 2);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(b + 4), 10);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(b + 16), 400);
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(b + 20), 3);
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(b + 22), 3);
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(b + 24), 6);
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(b + 26), 1);
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(b + 28), 0);
    EXPECT_EQ(call.texts, (std::vector<QByteArray>{"1,2", "F,9", "0,10,2", "A", ""}));
}

// mlDrawGraph on kind 3 pages through the exported interface.
class GraphPage : public BitmapPage { };

struct CheckCase {
    int kind;
    std::int32_t width, height;
    const char *values, *fonts, *axis, *series, *categories;
    int result;
};

class GraphCallChecks : public GraphPage, public ::testing::WithParamInterface<CheckCase> { };

TEST_P(GraphCallChecks, AnswerAsTheArgumentsDeserve)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(
        mlDrawGraph(handle(), c.kind, 1000, 1000, c.width, c.height, c.values, c.fonts, c.axis, c.series, c.categories),
        c.result);
}

INSTANTIATE_TEST_SUITE_P(Graph, GraphCallChecks,
                         ::testing::Values(CheckCase{8, 5000, 5000, "1", "", "0,10,2", "A", "", ML_ERR_PARAMETER},
                                           CheckCase{0, 5000, 5000, "1", "", "0,10,2", "A", "", ML_ERR_PARAMETER},
                                           CheckCase{2, 0, 5000, "1", "", "0,10,2", "A", "", ML_ERR_PARAMETER},
                                           CheckCase{2, 5000, -1, "1", "", "0,10,2", "A", "", ML_ERR_PARAMETER},
                                           CheckCase{2, 5000, 5000, nullptr, "", "0,10,2", "A", "", ML_ERR_PARAMETER},
                                           CheckCase{2, 5000, 5000, "1", "", "", "A", "", ML_ERR_PARAMETER},
                                           CheckCase{2, 5000, 5000, "1", "", "0,10,2", nullptr, "", ML_ERR_PARAMETER},
                                           CheckCase{4, 5000, 5000, "1,2", "", "0,10,2", "A", "", ML_ERR_PARAMETER},
                                           CheckCase{2, 5000, 5000, "1", nullptr, "0,10,2", "A", nullptr, 0},
                                           CheckCase{2, 5000, 5000, "1", "", "100,100,10", "A", "", ML_ERR_GRAPH},
                                           CheckCase{2, 5000, 5000, "1", "", "0,100,200", "A", "", ML_ERR_GRAPH},
                                           CheckCase{4, 5000, 5000, "1", "", "0,100,10", "A", "X,0", ML_ERR_GRAPH}));

// Each text is held to the field graph's data bound, 32768 bytes, so that a call's points and
// categories stay few.
TEST_F(GraphPage, TextsPastTheFieldGraphsBoundAreRefused)
{
    const QByteArray atBound = QByteArray("1,").repeated(16383) + "10";
    ASSERT_EQ(atBound.size(), 32768);
    EXPECT_NE(mlDrawGraph(handle(), 2, 0, 0, 5000, 5000, atBound.constData(), "", "0,10,2", "A", ""), ML_ERR_PARAMETER);
    const QByteArray past = atBound + "0";
    const char* good[] = {"1", "", "0,10,2", "A", "X"};
    for (int text = 0; text < 5; ++text) {
        SCOPED_TRACE(text);
        const char* t[5] = {good[0], good[1], good[2], good[3], good[4]};
        t[text] = past.constData();
        EXPECT_EQ(mlDrawGraph(handle(), 4, 0, 0, 5000, 5000, t[0], t[1], t[2], t[3], t[4]), ML_ERR_PARAMETER);
    }
}

TEST_F(GraphPage, NeedsALiveInstanceWithAStartedDocument)
{
    EXPECT_EQ(mlDrawGraph(0, 2, 0, 0, 100, 100, "1", "", "0,10,2", "A", ""), ML_ERR_HANDLE);
    ASSERT_EQ(mlAbortDoc(handle()), 0);
    EXPECT_EQ(mlDrawGraph(handle(), 2, 0, 0, 100, 100, "1", "", "0,10,2", "A", ""), ML_ERR_DOC_NOT_STARTED);
    EXPECT_NE(mlProcByOrdinal(ML_ORD_DRAW_GRAPH), nullptr);
}

TEST_F(GraphPage, ColourModeDecidesWhetherTheSeriesKeepTheirColours)
{
    const char* series = "A,255,65280,255,6,0,0,B,255,,,1,0,0";
    ASSERT_EQ(mlDrawGraph(handle(), 2, 0, 0, 10000, 8000, "40,80", "Sans,10,Sans,10", "0,100,20,255,T", series, ""), 0);
    const QImage colour = endPage();
    ASSERT_FALSE(colour.isNull());
    EXPECT_GT(countPixels(colour, 0xFFFF0000), 0);

    ASSERT_EQ(mlSetLong(handle(), ML_COLOR_MODE, 0), 0);
    ASSERT_EQ(mlDrawGraph(handle(), 2, 0, 0, 10000, 8000, "40,80", "Sans,10,Sans,10", "0,100,20,255,T", series, ""), 0);
    const QImage mono = endPage();
    ASSERT_FALSE(mono.isNull());
    EXPECT_GT(countPixels(mono, kBlack), 0);
    EXPECT_EQ(countColoured(mono), 0);
}

// A record instance records the call and draws nothing.
class GraphRecord : public WindowOnPrintServer {
protected:
    void SetUp() override
    {
        WindowOnPrintServer::SetUp();
        if (IsSkipped())
            return;
        m_handle = mlCreate(ML_KIND_RECORD, window(), 0, 0, 10000, 10000, output().constData());
        ASSERT_GT(m_handle, 0) << "open error " << mlGetOpenError();
    }
    void TearDown() override
    {
        if (m_handle > 0)
            mlClose(m_handle);
    }
    QByteArray output() const { return QFile::encodeName(m_dir.filePath(QStringLiteral("out.rec"))); }

    QTemporaryDir m_dir;
    std::int32_t m_handle = 0;
};

TEST_F(GraphRecord, TheCallIsRecordedOnceItsChecksPass)
{
    ASSERT_EQ(mlStartDoc(m_handle, "graphs", ""), 0);
    EXPECT_EQ(mlDrawGraph(m_handle, 9, 0, 0, 100, 100, "1", "", "0,10,2", "A", ""), ML_ERR_PARAMETER);
    // Recorded as it is, even a description the drawing would refuse.
    EXPECT_EQ(mlDrawGraph(m_handle, 2, 100, 200, 3000, 4000, "7", "F,9", "5,5,1", "A", "X,0"), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    ASSERT_EQ(mlEndDoc(m_handle), 0);
    ASSERT_EQ(mlClose(std::exchange(m_handle, 0)), 0);
    QFile file(QFile::decodeName(output()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray call = mlrecord::drawGraph(2, 100, 200, 3000, 4000, "7", "F,9", "5,5,1", "A", "X,0").bytes();
    EXPECT_EQ(bytes.count(call), 1);
    EXPECT_FALSE(bytes.contains(mlrecord::drawGraph(9, 0, 0, 100, 100, "1", "", "0,10,2", "A", "").bytes()));
}

}  // namespace
