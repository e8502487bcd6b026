// The engine writes its outputs only over a missing name or an ordinary file: a device, a FIFO
// or a folder under the output's name is refused before any work and stays as it was.
#include "engine/include/mlreport.h"
#include "tests/engine/support/WindowOnPrintServer.h"
#include "tests/support/NodeFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::Node;

class OutputNode : public WindowOnPrintServer, public ::testing::WithParamInterface<Node> {
protected:
    void SetUp() override
    {
        WindowOnPrintServer::SetUp();
        if (IsSkipped())
            return;
        if (const QString why = testsupport::makeNode(GetParam(), nodePath()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }

    QString nodePath() const { return m_dir.filePath(QStringLiteral("out")); }
    QByteArray node() const { return QFile::encodeName(nodePath()); }
    // The node as it was made, and nothing beside it: no temporary, no lock.
    void expectUntouched() const
    {
        EXPECT_TRUE(testsupport::nodeUnchanged(GetParam(), nodePath()));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("out")});
    }

private:
    QTemporaryDir m_dir;
};

TEST_P(OutputNode, IsRefusedAtTheCreationOfAnInstanceThatWritesIt)
{
    for (const int32_t kind : {ML_KIND_BITMAP, ML_KIND_METAFILE, ML_KIND_RECORD}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(mlCreate(kind, window(), 0, 0, 2540, 2540, node().constData()), ML_ERR_OPEN);
        EXPECT_EQ(mlGetOpenError(), ML_ERR_FILE_CREATE);
        expectUntouched();
    }
}

TEST_P(OutputNode, IsRefusedAsTheOutputOfADocument)
{
    const int32_t printer = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
    ASSERT_GT(printer, 0);
    EXPECT_EQ(mlStartDoc(printer, "doc", node().constData()), ML_ERR_PRINT_START);
    EXPECT_EQ(mlEndDoc(printer), ML_ERR_DOC_NOT_STARTED);
    EXPECT_EQ(mlClose(printer), 0);

    const QTemporaryDir other;
    const QByteArray page = QFile::encodeName(other.filePath(QStringLiteral("page.bmp")));
    const int32_t bitmap = mlCreate(ML_KIND_BITMAP, window(), 0, 0, 2540, 2540, page.constData());
    ASSERT_GT(bitmap, 0);
    EXPECT_EQ(mlStartDoc(bitmap, "doc", node().constData()), ML_ERR_FILE_CREATE);
    // The instance keeps the output it had.
    ASSERT_EQ(mlStartDoc(bitmap, "doc", ""), 0);
    EXPECT_EQ(mlEndPage(bitmap), 0);
    EXPECT_EQ(mlEndDoc(bitmap), 0);
    EXPECT_EQ(mlClose(bitmap), 0);
    EXPECT_TRUE(QFileInfo(QString::fromLocal8Bit(page)).isFile());
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Engine, OutputNode, ::testing::ValuesIn(testsupport::kNodes),
                         [](const auto& info) { return std::string(testsupport::nodeName(info.param)); });

}  // namespace
