#include "platform/shell/Shell.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace shell {
namespace {

// The types whose default application opens the target, most specific first.
QStringList openerTypes(const QUrl& url)
{
    if (url.isLocalFile()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(url.toLocalFile());
        return QStringList{type.name()} + type.allAncestors();
    }
    QStringList types{QStringLiteral("x-scheme-handler/") + url.scheme()};
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        types << QStringLiteral("text/html");
    return types;
}

}  // namespace

int open(const QString& target)
{
    QUrl url(target);
    if (url.scheme().size() <= 1) {  // no scheme, or a drive letter
        const QFileInfo file(target);
        if (!file.exists())
            return kFileNotFound;
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    }
    // The desktop's own opener starts for any address and only then finds it has no
    // application for it, so the application is looked up here first.
    for (const QString& type : openerTypes(url)) {
        const QString command = desktopEntryCommand(defaultDesktopEntry(type));
        if (command.isEmpty())
            continue;
        const QString argument = url.isLocalFile() ? url.toLocalFile() : url.toString();
        // As QProcess::splitCommand reads it: a literal quote is three quotes.
        const QString quoted = QLatin1Char('"') + QString(argument).replace(QLatin1Char('"'), QStringLiteral("\"\"\""))
            + QLatin1Char('"');
        QString commandLine = command;
        commandLine.replace(QStringLiteral("\"%1\""), quoted).replace(QStringLiteral("%1"), quoted);
        return runOpener(commandLine == command ? command + QLatin1Char(' ') + quoted : commandLine);
    }
    return kNoAssociation;
}

}  // namespace shell
