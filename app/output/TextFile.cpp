#include "app/output/TextFile.h"

#include "app/data/DateDigits.h"
#include "platform/sjis/Sjis.h"

#include <QSaveFile>

QByteArray ToCrLf(QByteArray bytes)
{
    bytes.replace("\n", "\r\n");
    return bytes;
}

QByteArray FillBytes(const QString& pattern, std::initializer_list<QByteArrayView> arguments)
{
    const QByteArray encoded = sjis::fromUnicode(pattern);
    QByteArray filled;
    filled.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const qsizetype n = i + 1 < encoded.size() && encoded[i] == '%' ? encoded[i + 1] - '0' : 0;
        if (n >= 1 && n <= 9 && n <= qsizetype(arguments.size())) {
            filled += arguments.begin()[n - 1];
            ++i;
        } else {
            filled += encoded[i];
        }
    }
    return filled;
}

bool WriteTextFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

QString DatedFileName(const QString& prefix, const QString& yyyymmdd, const QString& suffix)
{
    return IsDateDigits(yyyymmdd) ? prefix + yyyymmdd + suffix : QString();
}

OutputResult WriteOutputFile(const QString& folder, const QString& name, const QString& date, const QByteArray& bytes)
{
    if (name.isEmpty())
        return {QString(), OutputDateRefusedMessage(date)};
    const QString path = folder + name;
    if (!WriteTextFile(path, bytes))
        return {QString(), OutputFailedMessage(path)};
    return {path, QString()};
}

QString OutputDoneMessage(const QString& path)
{
    return QStringLiteral("以下のファイルに出力しました。\n[ %1 ]").arg(path);
}

QString OutputFailedMessage(const QString& path)
{
    return QStringLiteral("ファイルに出力できませんでした。\n[ %1 ]").arg(path);
}

QString OutputDateRefusedMessage(const QString& date)
{
    return QStringLiteral("日付が正しくないため、ファイルに出力できませんでした。\n[ %1 ]").arg(PrintableText(date));
}
