#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// Tests that print through the private CUPS daemon of test.sh; skipped without it.
class CupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set: no test print server";
        // ctest gives the suites that use the print server a server of their own, the others none.
        if (!qEnvironmentVariableIsEmpty("PERTN_WITHOUT_TEST_PRINT_SERVER"))
            GTEST_FAIL() << "this suite uses the test print server: add it to its CMakeLists.txt's print server suites";
    }

    // The queue test.sh sets up as the default destination.
    static QString queue() { return QStringLiteral("PDF"); }
};

// Sets an environment variable for the life of the guard and tells libcups to read it again.
class ScopedCupsEnvironment {
public:
    ScopedCupsEnvironment(const char* name, const QByteArray& value);
    ~ScopedCupsEnvironment();
    ScopedCupsEnvironment(const ScopedCupsEnvironment&) = delete;
    ScopedCupsEnvironment& operator=(const ScopedCupsEnvironment&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};
