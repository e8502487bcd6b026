/*
 * Shows a message and a link, both supplied by the caller through the setters, and closes as
 * accepted on OK. The accessors hand out widgets that the dialog owns, so their pointers must not
 * outlive it.
 */
#include "app/shell/VersionCheckDlg.h"

#include "app/screens/ControlId.h"
#include "app/screens/LinkStatic.h"
#include "ui_VersionCheckDlg.h"

CVersionCheckDlg::CVersionCheckDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CVersionCheckDlg>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_132"));
    TagControls({{IdOk, m_ui->okButton}, {IdMessage, m_ui->messageLabel}, {IdLink, m_ui->linkLabel}});
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
}

CVersionCheckDlg::~CVersionCheckDlg() = default;

void CVersionCheckDlg::SetMessage(const QString& message)
{
    m_ui->messageLabel->setText(message);
}

// The same string becomes the visible text and the target, so the two cannot drift apart.
void CVersionCheckDlg::SetURL(const QString& url)
{
    m_ui->linkLabel->setText(url);
    m_ui->linkLabel->SetLinkTarget(url);
}

QLabel* CVersionCheckDlg::MessageLabel() const
{
    return m_ui->messageLabel;
}

CLinkStatic* CVersionCheckDlg::Link() const
{
    return m_ui->linkLabel;
}
