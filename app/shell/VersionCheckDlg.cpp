#include "app/shell/VersionCheckDlg.h"

#include "app/screens/LinkStatic.h"
#include "ui_VersionCheckDlg.h"

CVersionCheckDlg::CVersionCheckDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CVersionCheckDlg>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_132"));
    connect(m_ui->ctl_1, &QPushButton::clicked, this, &QDialog::accept);
}

CVersionCheckDlg::~CVersionCheckDlg() = default;

void CVersionCheckDlg::SetMessage(const QString& message)
{
    m_ui->ctl_1005->setText(message);
}

void CVersionCheckDlg::SetURL(const QString& url)
{
    m_ui->ctl_1006->setText(url);
    m_ui->ctl_1006->SetLinkTarget(url);
}

QLabel* CVersionCheckDlg::MessageLabel() const
{
    return m_ui->ctl_1005;
}

CLinkStatic* CVersionCheckDlg::Link() const
{
    return m_ui->ctl_1006;
}
