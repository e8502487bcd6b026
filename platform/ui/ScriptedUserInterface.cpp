/*
 * Each message box, path dialog and proxy login is recorded first and then answered from the front
 * of a queue, so records and answers follow call order. File and folder dialogs share one path
 * queue through nextPath. ScopedScriptedUi puts such an object in the global slot and later
 * restores the former one.
 */
#include "platform/ui/ScriptedUserInterface.h"

namespace ui {
namespace {

Answer firstButton(Buttons buttons)
{
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

}  // namespace

QStringList ScriptedUserInterface::messageTexts() const
{
    QStringList texts;
    for (const Shown& m : m_messages)
        texts << m.text;
    return texts;
}

Answer ScriptedUserInterface::messageBox(QWidget*, const QString& text, const QString& caption, Buttons buttons,
                                         Icon icon)
{
    m_messages.append({text, caption, buttons, icon});
    if (m_answers.empty())
        return firstButton(buttons);
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedUserInterface::nextPath(const QString& caption, const QString& folder)
{
    m_dialogCaptions << caption;
    m_dialogFolders << folder;
    if (m_paths.empty())
        return {};
    QString path = m_paths.front();
    m_paths.pop_front();
    return path;
}

QString ScriptedUserInterface::openFileName(QWidget*, const QString& caption, const QString& folder, const QString&)
{
    return nextPath(caption, folder);
}

QString ScriptedUserInterface::browseFolder(QWidget*, const QString& caption, const QString& start)
{
    return nextPath(caption, start);
}

std::optional<Credentials> ScriptedUserInterface::proxyCredentials(QWidget*, const QString& proxy, const QString& realm)
{
    m_proxyPrompts << proxy;
    m_proxyRealms << realm;
    // A queued nullopt is an explicit Cancel and has to be popped, or it would cancel every later
    // login too.
    if (m_credentials.empty() || !m_credentials.front()) {
        if (!m_credentials.empty())
            m_credentials.pop_front();
        return std::nullopt;
    }
    const Credentials answer = *m_credentials.front();
    m_credentials.pop_front();
    return answer;
}

void ScriptedUserInterface::beginWaitCursor()
{
    // The depth falls again while the shown count only grows: two finished begin/end pairs leave 0
    // and 2.
    ++m_waitDepth;
    ++m_waitShown;
}

void ScriptedUserInterface::endWaitCursor()
{
    --m_waitDepth;
}

ScopedScriptedUi::ScopedScriptedUi()
{
    auto scripted = std::make_unique<ScriptedUserInterface>();
    // Taken before the move, which hands ownership to the slot and leaves scripted null.
    m_ui = scripted.get();
    m_previous = install(std::move(scripted));
}

ScopedScriptedUi::~ScopedScriptedUi()
{
    // The scripted object that install returns is dropped here and so destroyed.
    install(std::move(m_previous));
}

}  // namespace ui
