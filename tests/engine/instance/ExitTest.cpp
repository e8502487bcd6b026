// A host may end without closing the engine's instances: the process still ends cleanly, and
// when its application ends first the instances end with it, leaving no temporaries behind.
#include "platform/spooler/CupsTest.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct ExitCase {
    const char* mode;
    bool instancesEnd;  // the application ends, and with it the instances
};

class EngineExit : public CupsTest, public ::testing::WithParamInterface<ExitCase> { };

TEST_P(EngineExit, EndsTheProcessCleanly)
{
    const QTemporaryDir folder;
    QProcess host;
    host.setProcessChannelMode(QProcess::SeparateChannels);
    host.start(QStringLiteral(ENGINE_EXIT_HOST), {QString::fromLatin1(GetParam().mode), folder.path()});
    ASSERT_TRUE(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << errors.constData();
    EXPECT_EQ(host.exitCode(), 0) << errors.constData();
    EXPECT_FALSE(errors.contains("double free")) << errors.constData();
    if (!GetParam().instancesEnd)
        return;
    // Temporaries named after the outputs went with their instances.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : left)
        EXPECT_TRUE(!name.contains(QLatin1String(".$")) && !name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineExit,
                         ::testing::Values(ExitCase{"every-kind", false}, ExitCase{"every-kind-ends", true},
                                           ExitCase{"devmode", true}, ExitCase{"devmode-own-application", false},
                                           ExitCase{"printed", true}),
                         [](const auto& info) {
                             std::string name = info.param.mode;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
