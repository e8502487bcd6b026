#include "platform/ui/UserInterface.h"

#include "platform/profile/Profile.h"
#include "platform/ui/ConsoleUserInterface.h"

namespace ui {
namespace {

std::unique_ptr<UserInterface>& slot()
{
    // The windows install the Qt dialogs when they start; until then the user is on the console.
    static std::unique_ptr<UserInterface> installed = std::make_unique<ConsoleUserInterface>(Answer::No);
    return installed;
}

}  // namespace

UserInterface& current()
{
    return *slot();
}

std::unique_ptr<UserInterface> install(std::unique_ptr<UserInterface> ui)
{
    std::swap(slot(), ui);
    return ui;
}

Answer message(const QString& text, Buttons buttons, Icon icon, QWidget* parent)
{
    return current().messageBox(parent, text, Profile::application(), buttons, icon);
}

}  // namespace ui
