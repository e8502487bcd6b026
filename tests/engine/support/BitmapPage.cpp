/*
 * Opens a bitmap instance and starts its document before each test; endPage then ends the page and
 * loads its file.
 */
#include "tests/engine/support/BitmapPage.h"

#include "engine/include/mlreport.h"

#include <QFile>

void BitmapPage::SetUp()
{
    WindowOnPrintServer::SetUp();
    // A skip in the base SetUp only returns from that function, so it is checked again here.
    if (IsSkipped())
        return;
    const QByteArray output = QFile::encodeName(path(QStringLiteral("page.bmp")));
    m_handle = mlCreate(ML_KIND_BITMAP, window(), 0, 0, pageWidth(), pageHeight(), output.constData());
    ASSERT_GT(m_handle, 0) << "open error " << mlGetOpenError();
    ASSERT_EQ(mlStartDoc(m_handle, "page", ""), 0);
}

void BitmapPage::TearDown()
{
    if (m_handle > 0)
        mlClose(m_handle);
}

QImage BitmapPage::endPage()
{
    if (mlEndPage(m_handle) != 0)
        return {};
    return QImage(path(QStringLiteral("page.bmp"))).convertToFormat(QImage::Format_RGB32);
}
