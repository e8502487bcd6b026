#pragma once

#include "platform/ui/UserInterface.h"

namespace ui {

// The user of a batch command: messages go to standard error, a question gets the answer
// given on the command line, and no file is ever chosen.
class ConsoleUserInterface final : public UserInterface {
public:
    explicit ConsoleUserInterface(Answer answerToQuestions) : m_answer(answerToQuestions) { }

    Answer messageBox(QWidget* parent, const QString& text, const QString& caption, Buttons buttons,
                      Icon icon) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString browseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<Credentials> proxyCredentials(QWidget*, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beginWaitCursor() override { }
    void endWaitCursor() override { }

private:
    Answer m_answer;
};

}  // namespace ui
