#pragma once

#include "tests/engine/support/WindowOnPrintServer.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstdint>

// A kind 3 instance on a window of this process with its document started: what the calls draw
// is read back from the bitmap file its page becomes. Skipped without the test print server.
class BitmapPage : public WindowOnPrintServer {
protected:
    void SetUp() override;
    void TearDown() override;

    // The page's size in hundredths of a millimetre; the default is 150 mm square.
    virtual std::int32_t pageWidth() const { return 15000; }
    virtual std::int32_t pageHeight() const { return 15000; }

    std::int32_t handle() const { return m_handle; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Ends the page and reads back what it drew; a null image when the page could not be written.
    QImage endPage();

private:
    QTemporaryDir m_dir;
    std::int32_t m_handle = 0;
};
