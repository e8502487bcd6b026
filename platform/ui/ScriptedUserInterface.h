#pragma once

#include "platform/ui/UserInterface.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace ui {

// Answers for the user from a script and records what the program showed.
// Message boxes take the next queued answer, or the first button when none is queued;
// file and folder dialogs take the next queued path, or cancel when none is queued;
// proxy logins take the next queued credentials, or cancel when none are queued.
class ScriptedUserInterface final : public UserInterface {
public:
    struct Shown {
        QString text;
        QString caption;
        Buttons buttons;
        Icon icon;
    };

    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    void queuePath(const QString& path) { m_paths.push_back(path); }
    // The next proxy login: credentials, or nothing for Cancel. An empty queue cancels.
    void queueCredentials(std::optional<Credentials> credentials) { m_credentials.push_back(std::move(credentials)); }

    const QList<Shown>& messages() const { return m_messages; }
    QStringList messageTexts() const;
    const QStringList& dialogCaptions() const { return m_dialogCaptions; }
    const QStringList& dialogFolders() const { return m_dialogFolders; }
    // The proxies a login was asked for, in order, and the realm each named.
    const QStringList& proxyPrompts() const { return m_proxyPrompts; }
    const QStringList& proxyRealms() const { return m_proxyRealms; }
    int waitCursorDepth() const { return m_waitDepth; }
    int waitCursorShown() const { return m_waitShown; }

    Answer messageBox(QWidget* parent, const QString& text, const QString& caption, Buttons buttons,
                      Icon icon) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString browseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    std::optional<Credentials> proxyCredentials(QWidget* parent, const QString& proxy, const QString& realm) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;

private:
    QString nextPath(const QString& caption, const QString& folder);

    std::deque<Answer> m_answers;
    std::deque<QString> m_paths;
    std::deque<std::optional<Credentials>> m_credentials;
    QList<Shown> m_messages;
    QStringList m_dialogCaptions;
    QStringList m_dialogFolders;
    QStringList m_proxyPrompts;
    QStringList m_proxyRealms;
    int m_waitDepth = 0;
    int m_waitShown = 0;
};

// Installs a scripted interface for the lifetime of a test and puts the previous one back.
class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScopedScriptedUi(const ScopedScriptedUi&) = delete;
    ScopedScriptedUi& operator=(const ScopedScriptedUi&) = delete;

    ScriptedUserInterface* operator->() const { return m_ui; }
    ScriptedUserInterface& operator*() const { return *m_ui; }

private:
    ScriptedUserInterface* m_ui;
    std::unique_ptr<UserInterface> m_previous;
};

}  // namespace ui
