#pragma once

#include <QByteArray>
#include <QString>

// Text for the outputs: CP932 with every "\n" written as CR LF.
QByteArray ToCrLfText(const QString& text);

// Writes the file whole or not at all: an existing file is replaced only once all is written.
bool WriteTextFile(const QString& path, const QByteArray& bytes);

// "以下のファイルに出力しました。\n[ path ]", the message every output shows when done.
QString OutputDoneMessage(const QString& path);

// What the user is told when an output could not be written.
QString OutputFailedMessage(const QString& path);
