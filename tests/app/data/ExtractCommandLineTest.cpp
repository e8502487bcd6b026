/*
 * Pins the exact argument text for unpacking an archive: both paths stand in quotes, so the blank
 * in "JRA VAN" splits nothing.
 */
#include "app/data/ExtractCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtractCommandLine, QuotesTheArchiveAndTheFolder)
{
    EXPECT_EQ(extractCommandLine(QStringLiteral("/home/u/JRA VAN/0612.lzh"), QStringLiteral("/opt/ぺるたん/Temp/")),
              QStringLiteral("e -c -jyo \"/home/u/JRA VAN/0612.lzh\" \"/opt/ぺるたん/Temp/\""));
}

}  // namespace
