/*
 * Draws through a record instance and looks for the exact bytes of each call in the file it wrote.
 * The fixture creates the instance and starts a document; recorded() closes the instance and
 * returns the file, so a test has to finish drawing before it calls that. The expected bytes are
 * built by hand and searched for, which leaves the rest of the file's layout out of these tests.
 */
#include "engine/include/mlreport.h"
#include "tests/engine/support/WindowOnPrintServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// A recorded call as the record file's call stream holds it, built field by field.
class CallBytes {
public:
    explicit CallBytes(std::uint16_t number) { i16(number); }
    // Keeps the low 16 bits, low byte first: -1 becomes FF FF and 0x2345 becomes 45 23. The wide
    // parameter lets sizes be passed without a cast.
    CallBytes& i16(std::int64_t value)
    {
        char le[2];
        qToLittleEndian(std::uint16_t(value & 0xFFFF), le);
        m_bytes.append(le, 2);
        return *this;
    }
    CallBytes& i32(std::int32_t value)
    {
        char le[4];
        qToLittleEndian(value, le);
        m_bytes.append(le, 4);
        return *this;
    }
    // Adds the bare characters with neither length nor terminator; a call that stores a length has
    // it written as a separate field.
    CallBytes& text(QByteArrayView text)
    {
        m_bytes.append(text);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class RecordedDrawing : public WindowOnPrintServer {
protected:
    void SetUp() override
    {
        WindowOnPrintServer::SetUp();
        // A skip inside the base's SetUp returns from that function alone, so this one has to stop
        // by itself.
        if (IsSkipped())
            return;
        const QByteArray output = QFile::encodeName(m_dir.filePath(QStringLiteral("out.rec")));
        m_handle = mlCreate(ML_KIND_RECORD, window(), 0, 0, 10000, 10000, output.constData());
        ASSERT_GT(m_handle, 0) << "open error " << mlGetOpenError();
        // The empty output name keeps the file given at creation.
        ASSERT_EQ(mlStartDoc(m_handle, "drawn", ""), 0);
    }
    // Closes the instance and reads the record file it wrote.
    QByteArray recorded()
    {
        // Zeroing the handle keeps TearDown from closing the instance again. The file is read
        // after the close, and one that cannot be opened gives an empty array.
        EXPECT_EQ(mlClose(std::exchange(m_handle, 0)), 0);
        QFile file(m_dir.filePath(QStringLiteral("out.rec")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void TearDown() override
    {
        // Reached with an open handle when a test ended before recorded().
        if (m_handle > 0)
            mlClose(m_handle);
    }

    QTemporaryDir m_dir;
    int32_t m_handle = 0;
};

TEST_F(RecordedDrawing, ShapesFontsAndBarcodesAreRecordedWithTheirArguments)
{
    char result[56] = {};
    ASSERT_EQ(mlDrawLine(m_handle, 1, 2, 3, 4), 0);
    // The radius is wider than 16 bits on purpose: 0x12345 is expected back as 0x2345.
    ASSERT_EQ(mlDrawBox(m_handle, 10, 20, 30, 40, 0x12345, 0xF), 0);
    ASSERT_EQ(mlDrawEllipse(m_handle, 5, 6, 7, 8), 0);
    ASSERT_EQ(mlDrawArc(m_handle, 1, 2, 3, 4, 5, 6, 7, 8, 3), 0);
    ASSERT_EQ(mlDrawPolygon(m_handle, 1, 0, "0,0,10,0,10,10"), 0);
    ASSERT_EQ(mlSetFont(m_handle, "F", 105, 1, 0, 90, 45), 0);
    ASSERT_EQ(mlDrawBarcode(m_handle, 100, 200, 300, "", 40, 3, 1, 2, "AB", result), 0);
    ASSERT_EQ(mlDrawText(m_handle, 1, 2, 3, 4, 5, 6, 1, 2, 1, 1, 0, "TEXT"), 0);
    // A 10 + B 11 = 21, the value of "L".
    EXPECT_STREQ(result, "*ABL*");
    const QByteArray file = recorded();
    ASSERT_FALSE(file.isEmpty());
    // Fields do not simply follow the arguments. Box and arc end in a 16-bit zero that no argument
    // supplies, and the font call starts with its name's length and ends with the name. The
    // barcode's empty string leaves a 16-bit zero in its place. Text lengths leave out the
    // terminator: "0,0,10,0,10,10" counts 14.
    const QByteArray calls[] = {
        CallBytes(22).i32(1).i32(2).i32(3).i32(4).bytes(),
        // The radius keeps its low 16 bits, sign-extended.
        CallBytes(23).i32(10).i32(20).i32(30).i32(40).i32(0x2345).i16(0xF).i16(0).bytes(),
        CallBytes(24).i32(5).i32(6).i32(7).i32(8).bytes(),
        CallBytes(25).i32(1).i32(2).i32(3).i32(4).i32(5).i32(6).i32(7).i32(8).i16(3).i16(0).bytes(),
        CallBytes(26).i16(1).i16(0).i16(14).text("0,0,10,0,10,10").bytes(),
        CallBytes(10).i16(1).i16(105).i16(1).i16(0).i16(90).i16(45).text("F").bytes(),
        CallBytes(30).i32(100).i32(200).i32(300).i16(0).i16(40).i16(3).i16(1).i16(2).i16(2).text("AB").bytes(),
        CallBytes(28)
            .i32(1)
            .i32(2)
            .i32(3)
            .i32(4)
            .i16(5)
            .i16(6)
            .i16(1)
            .i16(2)
            .i16(1)
            .i16(1)
            .i16(0)
            .i16(4)
            .text("TEXT")
            .bytes(),
    };
    qsizetype from = 0;
    for (const QByteArray& call : calls) {
        // Each search starts behind the previous match, which proves the order while allowing
        // other bytes in between. A missing call leaves the start where it was, so the later ones
        // are still checked.
        const qsizetype at = file.indexOf(call, from);
        EXPECT_GE(at, from) << "call " << qFromLittleEndian<std::uint16_t>(call.constData()) << " not in order";
        from = at < 0 ? from : at + call.size();
    }
}

TEST_F(RecordedDrawing, ImagesAreRecordedWithTheFileEmbedded)
{
    // Begins like a bitmap but is none, so recording succeeds only if the picture is embedded
    // without being decoded. The 25 leaves out the terminator.
    const QByteArray image("BM not read when recorded", 25);
    QFile file(m_dir.filePath(QStringLiteral("picture.bmp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    const QByteArray name = QFile::encodeName(file.fileName());
    ASSERT_EQ(mlDrawImage(m_handle, 10, 20, 30, 40, 0, 1, name.constData()), 0);
    const QByteArray recordFile = recorded();
    // The call holds the file's name; its contents are looked for separately, wherever they stand.
    const QByteArray call
        = CallBytes(27).i32(10).i32(20).i32(30).i32(40).i32(0).i16(1).i16(name.size()).text(name).bytes();
    EXPECT_TRUE(recordFile.contains(call));
    EXPECT_TRUE(recordFile.contains(image));
}

TEST_F(RecordedDrawing, RefusedCallsAreNotRecorded)
{
    ASSERT_EQ(mlDrawPolygon(m_handle, 1, 1, "0,0,10,0"), ML_ERR_PARAMETER);
    ASSERT_EQ(mlSetFont(m_handle, "F", 105, 0, 0, 100, 360), ML_ERR_PARAMETER);
    // The first test records an arc ending in 3; 4 is refused.
    ASSERT_EQ(mlDrawArc(m_handle, 1, 2, 3, 4, 5, 6, 7, 8, 4), ML_ERR_PARAMETER);
    const QByteArray file = recorded();
    // In an empty result the three absences below would hold without proving anything.
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains(CallBytes(26).i16(1).i16(1).i16(8).text("0,0,10,0").bytes()));
    EXPECT_FALSE(file.contains(CallBytes(10).i16(1).i16(105).i16(0).i16(0).i16(100).i16(360).text("F").bytes()));
    // The last field is left out, so an arc with these coordinates would be found whatever value
    // followed them.
    EXPECT_FALSE(file.contains(CallBytes(25).i32(1).i32(2).i32(3).i32(4).i32(5).i32(6).i32(7).i32(8).bytes()));
}

}  // namespace
