#include "platform/fonts/Fonts.h"
#include "support/AllottedPrintServer.h"

#include <QApplication>

#include <gtest/gtest.h>

// The engine's and the bridge's tests: windows and printers need the application object and the
// font substitutes, as they have in the program that loads the libraries.
int main(int argc, char* argv[])
{
    testsupport::useAllottedPrintServer();
    // Test discovery runs this binary at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    fonts::registerSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
