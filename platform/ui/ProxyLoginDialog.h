#pragma once

#include "platform/ui/UserInterface.h"

#include <QDialog>

class QLineEdit;

namespace ui {

// Asks for the user name and password of a proxy that refused a request.
class ProxyLoginDialog : public QDialog {
    Q_OBJECT

public:
    ProxyLoginDialog(const QString& proxy, const QString& realm, QWidget* parent = nullptr);

    Credentials credentials() const;

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
};

}  // namespace ui
