#pragma once

#include <QString>

// The one message every data reader shows when its file is not in the Temp folder.
QString DataVersionMessage();

// Shows it in a message box with an OK button.
void showDataVersionMessage();

// The message shown instead of reading a data file larger than the readers take.
QString dataFileTooLargeMessage(const QString& path);

// Shows it in a message box with an OK button.
void showDataFileTooLargeMessage(const QString& path);
