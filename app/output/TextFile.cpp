#include "app/output/TextFile.h"

#include "platform/sjis/Sjis.h"

#include <QSaveFile>

QByteArray ToCrLfText(const QString& text)
{
    QByteArray bytes = sjis::fromUnicode(text);
    bytes.replace("\n", "\r\n");
    return bytes;
}

bool WriteTextFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

QString OutputDoneMessage(const QString& path)
{
    return QStringLiteral("以下のファイルに出力しました。\n[ %1 ]").arg(path);
}

QString OutputFailedMessage(const QString& path)
{
    return QStringLiteral("ファイルに出力できませんでした。\n[ %1 ]").arg(path);
}
