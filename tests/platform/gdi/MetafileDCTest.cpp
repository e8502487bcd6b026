#include "platform/gdi/MetafileDC.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/EmfRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Record types of enhanced metafiles (the EMR_ numbers of the format).
constexpr int kHeader = 1;
constexpr int kSetWindowExt = 9;
constexpr int kStretchDiBits = 81;
constexpr int kPolyline16 = 87;
constexpr int kEof = 14;
constexpr int kBeginPath = 59;
constexpr int kFillPath = 62;
constexpr int kStrokeAndFillPath = 63;
constexpr int kStrokePath = 64;
constexpr int kClippedText = 0x4;  // ETO_CLIPPED

// A 300 dpi reference device and a 10 cm by 5 cm frame.
gdi::DeviceCaps reference()
{
    // The expected extents further down are worked out from this 300, so a new resolution has to
    // be carried into those sums.
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 300;
    caps.bitsPixel = 24;
    return caps;
}

class MetafileDC : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("page.emf")); }
    std::unique_ptr<gdi::MetafileDC> create() const
    {
        // The size is the frame in hundredths of a millimetre, width first: 10000 is 100 mm.
        return gdi::MetafileDC::create(path(), reference(), QSize(10000, 5000));
    }
    // A file that cannot be opened gives an empty list, so a test must assert that there are
    // records before it calls front() or indexes.
    std::vector<testsupport::EmfRecord> written() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? testsupport::emfRecords(file.readAll())
                                              : std::vector<testsupport::EmfRecord>();
    }

    // Each test has its own fixture and so its own directory, which goes with it: a file left by
    // one test is never read by another.
    QTemporaryDir m_dir;
};

TEST_F(MetafileDC, DrawsInTheReferencesPixels)
{
    std::unique_ptr<gdi::MetafileDC> dc = create();
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->caps().logPixelsX, 300);
    ASSERT_TRUE(dc->close());
    const std::vector<testsupport::EmfRecord> records = written();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().type, kHeader);
    EXPECT_EQ(records.back().type, kEof);
    // The header's frame, in hundredths of a millimetre.
    EXPECT_EQ(records.front().at(16), 0);
    EXPECT_EQ(records.front().at(24), 10000);
    EXPECT_EQ(records.front().at(28), 5000);
    // One logical unit is one pixel of the 300 dpi device, which the header names as the
    // reference device: 10 cm are 1181 of its pixels.
    EXPECT_TRUE(testsupport::emfRecordsOfType(records, kSetWindowExt).empty());
    EXPECT_EQ(records.front().at(64), 10000 * 300 / 2540);
    EXPECT_EQ(records.front().at(68), 5000 * 300 / 2540);
    EXPECT_EQ(records.front().at(72), 100);
    EXPECT_EQ(records.front().at(76), 50);
}

TEST_F(MetafileDC, ShapesTextAndImagesBecomeTheirRecords)
{
    std::unique_ptr<gdi::MetafileDC> dc = create();
    ASSERT_TRUE(dc);
    dc->select(gdi::Brush::solid(Qt::black));
    dc->select(gdi::Pen(gdi::PenStyle::Solid, 3, Qt::red));
    ASSERT_TRUE(dc->rectangle(10, 10, 110, 60));
    dc->moveTo(QPoint(0, 100));
    ASSERT_TRUE(dc->lineTo(QPoint(200, 100)));
    dc->setBkMode(gdi::BkMode::Transparent);
    ASSERT_TRUE(dc->textOut(20, 200, QStringLiteral("明朝 text")));
    ASSERT_TRUE(dc->close());

    const std::vector<testsupport::EmfRecord> records = written();
    // The box's fill is a filled path; its outline and the line are lines of their own, so that
    // no player closes an open figure.
    EXPECT_EQ(testsupport::emfRecordsOfType(records, kBeginPath).size(), 1u);
    EXPECT_EQ(testsupport::emfRecordsOfType(records, kFillPath).size(), 1u);
    EXPECT_EQ(testsupport::emfRecordsOfType(records, kStrokePath).size(), 0u);
    EXPECT_EQ(testsupport::emfRecordsOfType(records, kPolyline16).size(), 2u);
    // Qt hands the text over in runs of one script each.
    QString text;
    for (const testsupport::EmfRecord& r : testsupport::emfRecordsOfType(records, testsupport::kEmfExtTextOutW))
        text += testsupport::emfText(r);
    EXPECT_EQ(text, QStringLiteral("明朝 text"));
}

// An image is one bitmap record: 24-bit rows, bottom-up, stretched into its box.
TEST_F(MetafileDC, AnImageBecomesABitmapRecord)
{
    std::unique_ptr<gdi::MetafileDC> dc = create();
    ASSERT_TRUE(dc);
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixelColor(3, 1, Qt::red);
    ASSERT_TRUE(dc->drawImage(300, 300, 340, 320, image));
    ASSERT_TRUE(dc->close());

    const std::vector<testsupport::EmfRecord> records = written();
    EXPECT_TRUE(testsupport::emfRecordsOfType(records, kFillPath).empty());
    const std::vector<testsupport::EmfRecord> bitmaps = testsupport::emfRecordsOfType(records, kStretchDiBits);
    ASSERT_EQ(bitmaps.size(), 1u);
    const testsupport::EmfRecord& r = bitmaps[0];
    // Destination x, y, then the source's size, and the destination's size at the end.
    EXPECT_EQ(QPoint(r.at(16), r.at(20)), QPoint(300, 300));
    EXPECT_EQ(QSize(r.at(32), r.at(36)), QSize(4, 2));
    EXPECT_EQ(QSize(r.at(64), r.at(68)), QSize(40, 20));
    EXPECT_EQ(r.at(60), 0x00CC0020);  // SRCCOPY
    const int bits = r.at(48) - 8;
    // The bottom row first, blue green red per pixel; the red pixel ends it.
    EXPECT_EQ(r.data.mid(bits, 12).toHex(), QByteArray("ff0000ff0000ff00000000ff"));
    EXPECT_EQ(r.data.mid(bits + 12, 12).toHex(), QByteArray("ff0000ff0000ff0000ff0000"));
}

TEST_F(MetafileDC, ClippingCutsFiguresAndText)
{
    std::unique_ptr<gdi::MetafileDC> dc = create();
    ASSERT_TRUE(dc);
    // With no outline to draw, the rectangle must come out as a fill alone, with no record that
    // strokes as well.
    dc->select(gdi::Pen(gdi::PenStyle::Null, 0, Qt::black));
    dc->select(gdi::Brush::solid(Qt::black));
    dc->setBkMode(gdi::BkMode::Transparent);
    dc->intersectClipRect(0, 0, 50, 50);
    ASSERT_TRUE(dc->rectangle(0, 0, 200, 200));
    ASSERT_TRUE(dc->textOut(10, 10, QStringLiteral("cut")));
    ASSERT_TRUE(dc->close());

    const std::vector<testsupport::EmfRecord> records = written();
    EXPECT_EQ(testsupport::emfRecordsOfType(records, kStrokeAndFillPath).size(), 0u);
    ASSERT_EQ(testsupport::emfRecordsOfType(records, kFillPath).size(), 1u);
    const std::vector<testsupport::EmfRecord> texts = testsupport::emfRecordsOfType(records,
                                                                                    testsupport::kEmfExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    // The text block follows the bounds (16 bytes), the graphics mode (4) and two scales (8).
    // Inside it the reference point, the length and the string's offset take another 16 bytes,
    // which puts the options at 28 + 16 = 44.
    const int emrText = 16 + 4 + 8;
    EXPECT_EQ(texts[0].at(emrText + 16) & kClippedText, kClippedText);
}

TEST_F(MetafileDC, AFileThatCannotBeCreatedGivesNoContext)
{
    EXPECT_FALSE(
        gdi::MetafileDC::create(m_dir.filePath(QStringLiteral("missing/page.emf")), reference(), QSize(100, 100)));
    // The path can be written this time; the empty width alone must give a null pointer.
    EXPECT_FALSE(gdi::MetafileDC::create(path(), reference(), QSize(0, 100)));
}

TEST_F(MetafileDC, AFileThatCannotBeWrittenWholeFailsTheClose)
{
    std::unique_ptr<gdi::MetafileDC> dc = create();
    ASSERT_TRUE(dc);
    // A record takes at least 8 bytes for its type and size, so a hundred rectangles pass 256
    // bytes by far. They are drawn before the limit is set, which leaves close() to report the
    // failure.
    for (int y = 0; y < 100; ++y)
        ASSERT_TRUE(dc->rectangle(0, y, 100, y + 1));
    const testsupport::FileSizeLimit limit(256);
    ASSERT_TRUE(limit.set());
    EXPECT_FALSE(dc->close());
    // Drawing after the close draws nothing.
    EXPECT_FALSE(dc->rectangle(0, 0, 10, 10));
}

}  // namespace
