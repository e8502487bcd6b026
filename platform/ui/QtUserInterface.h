/*
 * Declares the user interface for a person at the screen, whose dialogs hold up the caller until
 * they are closed.
 */
#pragma once

#include "platform/ui/UserInterface.h"

namespace ui {

// The real dialogs: QMessageBox, QFileDialog, the proxy login and the override cursor.
class QtUserInterface final : public UserInterface {
public:
    Answer messageBox(QWidget* parent, const QString& text, const QString& caption, Buttons buttons,
                      Icon icon) override;
    // Empty when the user cancels, as with browseFolder.
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString browseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    std::optional<Credentials> proxyCredentials(QWidget* parent, const QString& proxy, const QString& realm) override;
    // Calls may nest, but each begin needs its own end.
    void beginWaitCursor() override;
    void endWaitCursor() override;
};

}  // namespace ui
