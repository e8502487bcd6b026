#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

// Everything the program asks of the user goes through here: message boxes, file and
// folder dialogs and the wait cursor. Tests install a scripted implementation.
namespace ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Credentials {
    QString user;
    QString password;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual Answer messageBox(QWidget* parent, const QString& text, const QString& caption, Buttons buttons, Icon icon)
        = 0;
    // The chosen file's full path, or an empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
        = 0;
    // The chosen folder, or an empty text when the user cancels.
    virtual QString browseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    // The user name and password a proxy asks for, or nothing when the user cancels.
    virtual std::optional<Credentials> proxyCredentials(QWidget* parent, const QString& proxy, const QString& realm)
        = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
};

// The implementation in use: the console (questions answered No) unless another was installed.
UserInterface& current();
// Installs an implementation and returns the one it replaces.
std::unique_ptr<UserInterface> install(std::unique_ptr<UserInterface> ui);

// A message box captioned with the application name, as the program shows all its messages.
Answer message(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::Warning,
               QWidget* parent = nullptr);

// Shows the wait cursor for its lifetime.
class WaitCursor {
public:
    WaitCursor() { current().beginWaitCursor(); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // Back to the normal cursor before the end of the scope.
    void restore()
    {
        if (m_active) {
            m_active = false;
            current().endWaitCursor();
        }
    }

private:
    bool m_active = true;
};

}  // namespace ui
