#include <QApplication>

#include <gtest/gtest.h>

// A host that registers no font substitutes of its own: what resolves, the engine registered.
int main(int argc, char* argv[])
{
    // Test discovery runs this binary at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
