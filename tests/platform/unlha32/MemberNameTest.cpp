/*
 * Covers the three steps from a member's raw header to a name a person sees. storedName() finds
 * the name bytes for a header level, memberFileName() reduces them to a last component fit for a
 * file name, and shownName() cuts a long name for messages. Headers are built by hand here, byte
 * by byte, so each size in them has to match the bytes that follow.
 */
#include "platform/unlha32/MemberName.h"

#include "platform/sjis/Sjis.h"

#include <gtest/gtest.h>

namespace {

// Source literals are UTF-8, while archives hold CP932, where a second byte may equal a backslash.
QByteArray cp932(const char* utf8)
{
    return sjis::fromUnicode(QString::fromUtf8(utf8));
}

TEST(MemberName, TakesTheLastComponentAsCp932Names)
{
    const struct {
        QByteArray stored;
        const char* name;  // UTF-8; empty when no name is usable
    } cases[] = {
        {"JRACDEN1.DAT", "JRACDEN1.DAT"},
        {"DATA\\2004\\JRACDEN1.DAT", "JRACDEN1.DAT"},
        {"data/2004/JRACDEN1.DAT", "JRACDEN1.DAT"},
        {"..\\..\\evil.txt", "evil.txt"},
        {"../evil.txt", "evil.txt"},
        {"/abs/evil.txt", "evil.txt"},
        {"C:\\Windows\\evil.txt", "evil.txt"},
        {"C:evil.txt", "evil.txt"},
        {"sub\\C:evil.txt", "evil.txt"},
        {QByteArray("dir\xFF"
                    "evil.txt"),
         "evil.txt"},  // level 2 folders are 0xFF separated
        {QByteArray("evil.txt\0.lzh", 13), "evil.txt"},  // a C string ends at NUL
        {cp932("出馬表.txt"), "出馬表.txt"},  // 表 is 0x95 0x5C
        {cp932("データ\\ソフト.dat"), "ソフト.dat"},  // ソ is 0x83 0x5C
        {cp932("予想\\表"), "表"},
        {QByteArray("\x81/evil.txt"), "evil.txt"},  // 0x2F is no second byte: still a separator
        {"..", ""},
        {"dir/..", ""},
        {"dir\\", ""},
        {".", ""},
        {"", ""},
    };
    // Splitting has to walk the characters, not the bytes: 表 ends in 0x5C, so a plain search for a
    // backslash would cut 出馬表.txt down to ".txt".
    for (const auto& c : cases)
        EXPECT_EQ(unlha32::memberFileName(c.stored), QString::fromUtf8(c.name)) << c.stored.toHex().constData();
}

TEST(MemberName, ReadsTheNameFieldOfEachHeaderLevel)
{
    // Level 0/1: name length at 21, name at 22. Level 1 and 2: a file name extended header
    // (type 1) wins; level 2's chain starts at 24, level 3's (4-byte sizes) at 28.
    QByteArray level0(22, '\0');
    // The length must equal the four bytes of "A.TX" added next.
    level0[21] = 4;
    level0 += "A.TX";
    EXPECT_EQ(unlha32::storedName(level0, 0), QByteArray("A.TX"));

    QByteArray level1 = level0 + QByteArray("\x00\x00\x00", 3);  // CRC, OS
    // The size byte leaves out the first two bytes: 29 puts the end of the base header at 31, and
    // its last two bytes, at 29, are the size of the first extended header.
    level1[0] = static_cast<char>(level1.size());
    // 7 is one type byte, four of name and two for the next size, which is 0 and ends the chain.
    level1 += QByteArray("\x07\x00", 2)
        + QByteArray("\x01"
                     "B.TX"
                     "\x00\x00",
                     7);
    EXPECT_EQ(unlha32::storedName(level1, 1), QByteArray("B.TX"));

    QByteArray level2(24, '\0');
    // The chain first passes a type 0 header of 1 + 2 + 2 = 5 bytes, whose last two give 7 for the
    // name header.
    level2 += QByteArray("\x05\x00", 2) + QByteArray("\x00\x12\x34\x07\x00", 5)
        + QByteArray("\x01"
                     "C.TX"
                     "\x00\x00",
                     7);
    EXPECT_EQ(unlha32::storedName(level2, 2), QByteArray("C.TX"));

    QByteArray level3(28, '\0');
    // With four-byte sizes the same name header takes 1 + 4 + 4 = 9 bytes.
    level3 += QByteArray("\x09\x00\x00\x00", 4)
        + QByteArray("\x01"
                     "D.TX"
                     "\x00\x00\x00\x00",
                     9);
    EXPECT_EQ(unlha32::storedName(level3, 3), QByteArray("D.TX"));
}

TEST(MemberName, BrokenHeadersGiveNoName)
{
    QByteArray shortName(22, '\0');
    shortName[21] = 40;  // longer than the header
    EXPECT_TRUE(unlha32::storedName(shortName, 0).isEmpty());

    QByteArray runaway(24, '\0');
    // The size reads as 0x7FFF, 32767, with five bytes left.
    runaway += QByteArray("\xFF\x7F", 2)
        + QByteArray("\x01"
                     "C.TX",
                     5);  // a size past the end
    EXPECT_TRUE(unlha32::storedName(runaway, 2).isEmpty());

    QByteArray tooSmall(24, '\0');
    // A type byte and the next size already need 3 bytes, so a size of 2 cannot be right.
    tooSmall += QByteArray("\x02\x00", 2) + QByteArray("\x01\x00", 2);  // smaller than its own fields
    EXPECT_TRUE(unlha32::storedName(tooSmall, 2).isEmpty());

    // Too short to reach the name length at 21; the line after it gives a level that does not
    // exist.
    EXPECT_TRUE(unlha32::storedName(QByteArray(10, '\0'), 1).isEmpty());
    EXPECT_TRUE(unlha32::storedName(QByteArray(40, '\x01'), 7).isEmpty());
}

TEST(MemberName, LongNamesAreShownCutWithinTheBound)
{
    const QString ascii255(255, QLatin1Char('A'));
    const QString hyou = QStringLiteral("表");
    const struct {
        const char* what;
        QString name;
        QString shown;
    } cases[] = {
        {"a short name", QStringLiteral("出馬表.txt"), QStringLiteral("出馬表.txt")},
        {"255 bytes", ascii255, ascii255},
        {"127 double-byte characters and one more byte", hyou.repeated(127) + QLatin1Char('A'),
         hyou.repeated(127) + QLatin1Char('A')},
        {"256 bytes", ascii255 + QLatin1Char('B'), ascii255.first(253) + QStringLiteral("…")},
        {"a cut inside a double-byte character", hyou.repeated(128), hyou.repeated(126) + QStringLiteral("…")},
        {"a cut after one", QLatin1Char('x') + hyou.repeated(128),
         QLatin1Char('x') + hyou.repeated(126) + QStringLiteral("…")},
        {"60,000 bytes", QString(60000, QLatin1Char('A')), ascii255.first(253) + QStringLiteral("…")},
    };
    // The ellipsis takes two bytes in CP932, which leaves 253 for the name. 128 times 表 would be
    // cut inside the 127th, so 126 remain, 252 bytes; with an 'x' in front, 126 fit exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = unlha32::shownName(c.name);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(sjis::byteLength(shown), unlha32::kShownNameBytes);
    }
}

}  // namespace
