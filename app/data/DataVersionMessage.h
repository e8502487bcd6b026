#pragma once

#include <QString>

// The one message every data reader shows when its file is not in the Temp folder.
QString DataVersionMessage();

// Shows it in a message box with an OK button.
void ShowDataVersionMessage();
