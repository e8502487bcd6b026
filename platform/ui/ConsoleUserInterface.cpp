/*
 * Answers message boxes without waiting for anyone.
 */
#include "platform/ui/ConsoleUserInterface.h"

#include <QTextStream>

namespace ui {

Answer ConsoleUserInterface::messageBox(QWidget*, const QString& text, const QString&, Buttons buttons, Icon)
{
    QTextStream(stderr) << text << '\n';
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    // Such a box has no Yes: a fixed Yes becomes Ok, anything else Cancel.
    if (buttons == Buttons::OkCancel)
        return m_answer == Answer::Yes ? Answer::Ok : Answer::Cancel;
    return m_answer;
}

}  // namespace ui
