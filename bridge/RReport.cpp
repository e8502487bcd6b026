#include "bridge/RReport.h"

#include "bridge/EngineBinding.h"
#include "bridge/MessageTable.h"
#include "bridge/RForm01.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/PrinterDC.h"
#include "platform/spooler/Printers.h"

#include <QDir>
#include <QWidget>

namespace {

// The profile value of the default printer is read into 64 characters.
constexpr qsizetype kProfileValueLength = 64;

// The default printer's name: the profile value up to its first ","; empty when there is none.
QString defaultPrinterName()
{
    const spooler::Result<QString> device = spooler::defaultDevice();
    return device.ok() ? device.value.left(kProfileValueLength).section(QLatin1Char(','), 0, 0) : QString();
}

// A context of the process-wide table, released when the print is over whatever its result.
class TableContext {
public:
    explicit TableContext(std::unique_ptr<gdi::DeviceContext> dc) : m_handle(dc ? gdi::contexts::adopt(std::move(dc)) : 0)
    { }
    ~TableContext()
    {
        if (m_handle)
            gdi::contexts::release(m_handle);
    }
    TableContext(const TableContext&) = delete;
    TableContext& operator=(const TableContext&) = delete;
    std::int32_t handle() const { return m_handle; }

private:
    std::int32_t m_handle;
};

std::unique_ptr<gdi::DeviceContext> printerContext(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    spooler::Result<std::unique_ptr<spooler::PrinterDC>> printer = spooler::PrinterDC::create(name);
    return printer.ok() ? std::move(printer.value) : nullptr;
}

// A printer instance draws on the printer alone; without a window there is no window context.
std::unique_ptr<gdi::DeviceContext> windowContext(std::intptr_t window)
{
    QWidget* widget = window ? QWidget::find(WId(window)) : nullptr;
    return widget ? std::make_unique<gdi::WindowDC>(*widget) : nullptr;
}

}  // namespace

CRReport::CRReport() = default;
CRReport::~CRReport() = default;

void CRReport::SetInstallDir(const QString& folder)
{
    m_installDir = folder + QDir::separator();
}

void CRReport::SetOutputFile(const QString& path)
{
    m_outputFile = path;
}

QString CRReport::GetErrorString(int code) const
{
    return messagetable::text(messagetable::idOfCode(code));
}

int CRReport::Print(const QString& formFile, CRDBase* record, std::intptr_t window)
{
    const auto* form = dynamic_cast<const CRForm01*>(record);
    if (!form)
        return kNoRecord;
    m_formFile = formFile;
    const TableContext printer(printerContext(defaultPrinterName()));
    if (!printer.handle())
        return kNoDefaultPrinter;
    const TableContext windowDC(windowContext(window));
    return PrintForm(window, printer.handle(), windowDC.handle(), *form);
}

int CRReport::PrintForm(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC, const CRForm01& record)
{
    const bridge::EngineCalls* ml = bridge::engine();
    if (!ml)
        return ML_ERR_OPEN;
    const std::int32_t h = ml->create(ML_KIND_PRINTER, window, printerDC, windowDC, 0, 0, nullptr);
    if (h <= 0)
        return h;
    const auto closing = [ml, h](int result) {
        ml->close(h);
        return result;
    };

    const QByteArray formPath = sjis::fromUnicode(m_installDir + m_formFile);
    if (const int r = ml->setForm(h, formPath.constData(), record.GetTosu(), "", 100, 0, 0))
        return closing(r);
    const std::int32_t orientation = ml->getLong(h, ML_GET_ORIENTATION);
    if (orientation < 0)
        return closing(orientation);
    const std::int32_t paper = ml->getLong(h, ML_GET_PAPER_SIZE);
    if (paper < 0)
        return closing(paper);
    const QByteArray settings = QByteArray::number(orientation) + ',' + QByteArray::number(paper) + ",,,," +
                                QByteArray::number(m_copies);
    const QByteArray printerName = sjis::fromUnicode(m_printerName);
    if (const int r = ml->setDevMode(h, 1, printerName.constData(), settings.constData()))
        return closing(r);
    // The job is named after the product.
    const QByteArray documentName = sjis::fromUnicode(QStringLiteral("ぺるたん"));
    const QByteArray output = sjis::fromUnicode(m_outputFile);
    if (const int r = ml->startDoc(h, documentName.constData(), output.constData()))
        return closing(r);
    ml->setLong(h, ML_COLOR_MODE, 1);
    // A value longer than its field gives -72 instead of being cut; the printer tolerates it.
    ml->setLong(h, ML_TRUNCATE, 0);
    ml->setString(h, ML_FILL_CHAR, "");
    if (const int r = PrintPage(h, record))
        return closing(r);
    if (const int r = ml->endDoc(h))
        return closing(r);
    return ml->close(h);
}
