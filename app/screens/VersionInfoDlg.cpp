#include "app/screens/VersionInfoDlg.h"

#include "app/screens/ControlId.h"
#include "app/screens/LinkStatic.h"
#include "platform/ui/ScreenFit.h"
#include "platform/version/Version.h"
#include "ui_VersionInfoDlg.h"

#include <QIcon>

CVersionInfoDlg::CVersionInfoDlg(const Maker& maker, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CVersionInfoDlg>())
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_100"));
    tagControls({{IdOk, m_ui->okButton}, {IdMail, m_ui->mailLink}, {IdHomePage, m_ui->homePageLink}});
    const QIcon icon(QStringLiteral(":/pertn/icons/pertn.png"));
    m_ui->iconLabel->setPixmap(icon.pixmap(32, 32));
    m_ui->productLabel->setText(QStringLiteral("ぺるたん    Version ") + version::productVersion());

    m_ui->noticeLabel->setText(maker.notice);
    m_ui->mailLink->setText(QStringLiteral("E-Mail : ") + maker.mailAddress);
    m_ui->homePageLink->setText(maker.homePage);
    m_ui->mailLink->SetLinkTarget(QStringLiteral("mailto:") + maker.mailAddress);
    m_ui->homePageLink->SetLinkTarget(maker.homePage);
    m_ui->mailLink->SetUnderlined(false);
    m_ui->homePageLink->SetUnderlined(false);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
CVersionInfoDlg::~CVersionInfoDlg() = default;

CLinkStatic* CVersionInfoDlg::mailLink() const
{
    return m_ui->mailLink;
}

CLinkStatic* CVersionInfoDlg::homePageLink() const
{
    return m_ui->homePageLink;
}
