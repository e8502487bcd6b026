// The batch commands that write a file refuse a device, a FIFO or a folder under its name before
// any work, say so, and leave it as it was.
#include "support/NodeFiles.h"
#include "support/PertnProcess.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::Node;

// The parameter is the kind of node, so each kind runs as a test of its own.
class OutputNodeCommands : public ::testing::TestWithParam<Node> { };

TEST_P(OutputNodeCommands, AreRefusedAndLeftAsTheyWere)
{
    const QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("out"));
    // A node this system or user cannot create skips the test with the reason instead of failing
    // it.
    if (const QString why = testsupport::makeNode(GetParam(), node); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The print command names an installation that does not exist, so only a refusal made before
    // the installation is looked at gives the expected message.
    const QList<QStringList> commands{
        {QStringLiteral("print"), QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"),
         QStringLiteral("--pdf"), node, QStringLiteral("--install"), dir.filePath(QStringLiteral("none"))},
        {QStringLiteral("render-form"), QStringLiteral(PERTN_STAGE_DIR "/bin/sample.mfm"), QStringLiteral("--page"),
         QStringLiteral("1"), QStringLiteral("--png"), node},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.front().toStdString());
        const testsupport::ProgramRun run = testsupport::runPertn(command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(node + QStringLiteral(" is a "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("not an ordinary file"))) << run.err.toStdString();
        EXPECT_TRUE(testsupport::nodeUnchanged(GetParam(), node));
        // QDir::System is needed to list FIFOs and devices on Unix. The single entry also shows
        // that no partial or temporary file was left beside the node.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("out")});
    }
}

// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Batch, OutputNodeCommands, ::testing::ValuesIn(testsupport::kNodes),
                         [](const auto& info) { return std::string(testsupport::nodeName(info.param)); });

}  // namespace
