/*
 * Feeds command lines to parseArchiverCommand and compares the archive and target folder it
 * returns, or expects no value at all. The accepted lines show that switches may stand anywhere
 * after the "e", that quotes are optional for paths without blanks, and that spaces and tabs may
 * repeat.
 */
#include "platform/unlha32/ArchiverCommand.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiverCommand, ParsesTheExtractCommand)
{
    const struct {
        const char* line;
        const char* archive;
        const char* target;
    } cases[] = {
        {R"(e -c -jyo "/home/u/Race/JRA 0612.lzh" "/opt/pertn/Temp/")", "/home/u/Race/JRA 0612.lzh",
         "/opt/pertn/Temp/"},
        {R"(e "/a.lzh" -jyo "/t/" -c)", "/a.lzh", "/t/"},
        {"e -c -jyo /a.lzh /t/", "/a.lzh", "/t/"},
        {"  e\t-c  \"/出馬表.lzh\"   \"/一時 フォルダ/\"  ", "/出馬表.lzh", "/一時 フォルダ/"},
        {R"(e "-c" "/t/")", "-c", "/t/"},  // a quoted text is a path, never a switch
    };
    for (const auto& c : cases) {
        const auto command = unlha32::parseArchiverCommand(QString::fromUtf8(c.line));
        // Stops the test before the dereferences below, which need a value.
        ASSERT_TRUE(command.has_value()) << c.line;
        EXPECT_EQ(command->archive, QString::fromUtf8(c.archive)) << c.line;
        EXPECT_EQ(command->targetFolder, QString::fromUtf8(c.target)) << c.line;
    }
}

TEST(ArchiverCommand, RejectsEverythingElse)
{
    const char* const lines[] = {
        "",
        "   ",
        R"(x -c -jyo "/a.lzh" "/t/")",  // only "e"
        R"("e" -c -jyo "/a.lzh" "/t/")",
        R"(e -c -jyo -r "/a.lzh" "/t/")",  // unknown switch
        R"(e -c -jyo "/a.lzh")",  // no target
        R"(e -c -jyo "/a.lzh" "/t")",  // target without its separator
        R"(e -c -jyo "/a.lzh" "/t/" "/u/")",  // one archive, one folder
        R"(e -c -jyo "" "/t/")",
        R"(e -c -jyo "/a.lzh "/t/")",  // unbalanced quotes
        R"(e -c -jyo "/a"b.lzh" "/t/")",  // a quote inside a path
        R"(e -c -jyo "/a".lzh "/t/")",
        R"(e -c -jyo /a"b.lzh /t/)",
    };
    // Each line is a near miss of a valid command, so a looser parser shows up as the one line
    // printed.
    for (const char* line : lines)
        EXPECT_FALSE(unlha32::parseArchiverCommand(QString::fromUtf8(line)).has_value()) << line;
}

}  // namespace
