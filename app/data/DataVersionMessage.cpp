/*
 * Keeps building each text apart from showing it, so a caller can have the words without a message
 * box.
 */
#include "app/data/DataVersionMessage.h"

#include "platform/ui/UserInterface.h"

#include <QDir>

QString DataVersionMessage()
{
    return QStringLiteral(
        "JRA-VANからダウンロードしたデータのバージョンと、ぺるたんのバージョンが合っていません。\n"
        "ぺるたん2.xxは新仕様専用ですので、旧仕様のデータを使用する場合はぺるたん1.xxをご使用下さい。");
}

void showDataVersionMessage()
{
    ui::message(DataVersionMessage(), ui::Buttons::Ok);
}

QString dataFileTooLargeMessage(const QString& path)
{
    // The path is shown with the platform's own separators: on Windows, C:/Temp/A.DAT appears with
    // backslashes.
    return QStringLiteral("データファイルが大きすぎます。\n[ %1 ]").arg(QDir::toNativeSeparators(path));
}

void showDataFileTooLargeMessage(const QString& path)
{
    ui::message(dataFileTooLargeMessage(path), ui::Buttons::Ok);
}
