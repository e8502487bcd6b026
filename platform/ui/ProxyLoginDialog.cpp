/*
 * Asks for a user name and password in a small form built whole in the constructor, whose buttons
 * end the dialog as accepted or rejected. The edits belong to the dialog and keep their text once
 * it closes, so QtUserInterface::proxyCredentials() can run it first and read credentials()
 * afterwards, on acceptance alone.
 */
#include "platform/ui/ProxyLoginDialog.h"

#include "platform/ui/ScreenFit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

ProxyLoginDialog::ProxyLoginDialog(const QString& proxy, const QString& realm, QWidget* parent)
    : QDialog(parent), m_user(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("proxyLogin"));
    closeButtonOnly(this);
    setWindowTitle(QStringLiteral("ﾌﾟﾛｷｼの認証"));
    m_user->setObjectName(QStringLiteral("proxyUserEdit"));
    m_password->setObjectName(QStringLiteral("proxyPasswordEdit"));
    m_password->setEchoMode(QLineEdit::Password);

    // Proxy "gate:8080" with realm "Staff" gives "gate:8080 (Staff)". Both go into one arg() call,
    // so a "%2" within the proxy's own text is not replaced by the realm.
    const QString where = realm.isEmpty() ? proxy : QStringLiteral("%1 (%2)").arg(proxy, realm);
    auto* prompt = new QLabel(QStringLiteral("ﾌﾟﾛｷｼ %1 には\nﾕｰｻﾞｰ名とﾊﾟｽﾜｰﾄﾞが必要です。").arg(where), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ﾕｰｻﾞｰ名(&U):"), m_user);
    form->addRow(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ(&P):"), m_password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

Credentials ProxyLoginDialog::credentials() const
{
    return {m_user->text(), m_password->text()};
}

}  // namespace ui
