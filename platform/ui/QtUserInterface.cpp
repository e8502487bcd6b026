#include "platform/ui/QtUserInterface.h"

#include "platform/ui/FileListTexts.h"
#include "platform/ui/ProxyLoginDialog.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTreeView>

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
    // Reached only by a value outside the enumeration; the box still gets a button to close it.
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
    // Covers the Ok button and any result not named above.
    default:
        return Answer::Ok;
    }
}

// Qt's own file dialog cuts its column headers and dates at its default widths, the more so
// in Japanese: the columns follow their contents, the name taking the rest. Its list speaks the
// program's Japanese whatever the system's locale.
void prepareFileDialog(QFileDialog& dialog)
{
    closeButtonOnly(&dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileListTexts(dialog.nameFilters(), &dialog));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(640, 400)));
}

// A short message makes a box narrower than its title under a window manager, which then cuts the
// title to "…": the box is kept wide enough for the title, its icon and the frame's buttons.
constexpr int kTitleBarExtras = 160;

void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int titleWidth
        = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
    grid->addItem(new QSpacerItem(titleWidth + kTitleBarExtras, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

Answer QtUserInterface::messageBox(QWidget* parent, const QString& text, const QString& caption, Buttons buttons,
                                   Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, standardButtons(buttons), parent);
    closeButtonOnly(&box);
    fitTitle(box);
    return answerOf(box.exec());
}

QString QtUserInterface::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

QString QtUserInterface::browseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    QFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    prepareFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

std::optional<Credentials> QtUserInterface::proxyCredentials(QWidget* parent, const QString& proxy,
                                                             const QString& realm)
{
    // The dialog is answered with the normal cursor, also in the middle of a wait.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ProxyLoginDialog dialog(proxy, realm, parent);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Takes off the arrow pushed above, before either return, so that a wait cursor beneath it
    // shows again.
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
    // Removes only the topmost cursor; after two begins, one end still leaves the wait cursor
    // showing.
    QApplication::restoreOverrideCursor();
}

}  // namespace ui
