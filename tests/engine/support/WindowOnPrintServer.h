#pragma once

#include "engine/include/mlreport.h"
#include "tests/platform/spooler/CupsTest.h"

#include <QWidget>

// A realised window of this process for instances whose reference context is the test print
// server's default printer. Skipped without the server.
class WindowOnPrintServer : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        if (IsSkipped())
            return;
        m_window.resize(100, 100);
        m_window.winId();
    }

    MLHWND window() const { return MLHWND(m_window.winId()); }
    int dpi() const { return m_window.logicalDpiX(); }

private:
    QWidget m_window;
};
