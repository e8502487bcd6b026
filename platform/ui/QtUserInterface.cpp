#include "platform/ui/QtUserInterface.h"

#include "platform/ui/ProxyLoginDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace ui {
namespace {

QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

}  // namespace

Answer QtUserInterface::messageBox(QWidget* parent, const QString& text, const QString& caption, Buttons buttons,
                                   Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, standardButtons(buttons), parent);
    return answerOf(box.exec());
}

QString QtUserInterface::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString QtUserInterface::browseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

std::optional<Credentials> QtUserInterface::proxyCredentials(QWidget* parent, const QString& proxy,
                                                             const QString& realm)
{
    // The dialog is answered with the normal cursor, also in the middle of a wait.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ProxyLoginDialog dialog(proxy, realm, parent);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    if (!confirmed)
        return std::nullopt;
    return dialog.credentials();
}

void QtUserInterface::beginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUserInterface::endWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

}  // namespace ui
