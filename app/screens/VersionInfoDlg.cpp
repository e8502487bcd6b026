#include "app/screens/VersionInfoDlg.h"

#include "app/screens/LinkStatic.h"
#include "app/shell/ProductSettings.h"
#include "platform/version/Version.h"
#include "ui_VersionInfoDlg.h"

#include <QIcon>

CVersionInfoDlg::CVersionInfoDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CVersionInfoDlg>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_100"));
    const QIcon icon(QStringLiteral(":/pertn/icons/pertn.png"));
    m_ui->label_icon->setPixmap(icon.pixmap(32, 32));
    m_ui->label_product->setText(QStringLiteral("ぺるたん    Version ") + version::productVersion());

    const ProductSettings settings = ProductSettings::Current();
    m_ui->label_notice->setText(settings.notice);
    m_ui->ctl_329->setText(QStringLiteral("E-Mail : ") + settings.mailAddress);
    m_ui->ctl_330->setText(settings.homePage);
    m_ui->ctl_329->SetLinkTarget(QStringLiteral("mailto:") + settings.mailAddress);
    m_ui->ctl_330->SetLinkTarget(settings.homePage);
    m_ui->ctl_329->SetUnderlined(false);
    m_ui->ctl_330->SetUnderlined(false);
    connect(m_ui->ctl_1, &QPushButton::clicked, this, &QDialog::accept);
}

CVersionInfoDlg::~CVersionInfoDlg() = default;

CLinkStatic* CVersionInfoDlg::MailLink() const
{
    return m_ui->ctl_329;
}

CLinkStatic* CVersionInfoDlg::HomePageLink() const
{
    return m_ui->ctl_330;
}
