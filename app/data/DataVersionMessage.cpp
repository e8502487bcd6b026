/*
 * Builds the notices about unusable data files apart from showing them, so a text can be had
 * without opening a message box.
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

void ShowDataVersionMessage()
{
    ui::message(DataVersionMessage(), ui::Buttons::Ok);
}

QString DataFileTooLargeMessage(const QString& path)
{
    // Qt paths use forward slashes; the user sees the platform's own separators.
    return QStringLiteral("データファイルが大きすぎます。\n[ %1 ]").arg(QDir::toNativeSeparators(path));
}

void ShowDataFileTooLargeMessage(const QString& path)
{
    ui::message(DataFileTooLargeMessage(path), ui::Buttons::Ok);
}
