#include "platform/ui/UserInterface.h"

#include "platform/profile/Profile.h"
#include "platform/ui/QtUserInterface.h"

namespace ui {
namespace {

std::unique_ptr<UserInterface>& slot()
{
    static std::unique_ptr<UserInterface> installed = std::make_unique<QtUserInterface>();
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
