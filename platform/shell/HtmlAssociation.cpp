#include "platform/shell/Shell.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace shell {
namespace {

const QString kHtmlType = QStringLiteral("text/html");

// The value of one key in one group of a desktop-entry style file; empty when absent.
QString entryValue(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString groupLine = QLatin1Char('[') + group + QLatin1Char(']');
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == groupLine;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inGroup && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

// mimeapps.list files in the order the desktop consults them.
QStringList mimeAppsLists()
{
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    return lists;
}

// The application ids a mimeapps.list or mimeinfo.cache gives for a type under one group.
QStringList listedApplications(const QString& list, const QString& group, const QString& type)
{
    return entryValue(list, group, type).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Exec field codes: the document ones become "%1", "%%" a percent sign, the others vanish.
QString withPlaceholder(const QString& exec)
{
    QString command;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] != QLatin1Char('%') || i + 1 == exec.size()) {
            command += exec[i];
            continue;
        }
        const QChar code = exec[++i];
        if (code == QLatin1Char('%'))
            command += code;
        else if (QStringLiteral("uUfF").contains(code))
            command += QStringLiteral("%1");
    }
    return command;
}

}  // namespace

QString defaultDesktopEntry(const QString& type)
{
    // As the desktop chooses: the default applications first, then the added associations,
    // then any installed application that declares the type.
    QList<QStringList> candidates;
    for (const char* group : {"Default Applications", "Added Associations"}) {
        for (const QString& list : mimeAppsLists())
            candidates << listedApplications(list, QLatin1String(group), type);
    }
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        candidates << listedApplications(dir + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"), type);
    for (const QStringList& ids : candidates) {
        for (const QString& id : ids) {
            const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id.trimmed());
            if (!entry.isEmpty())
                return entry;
        }
    }
    return {};
}

QString desktopEntryCommand(const QString& entry)
{
    if (entry.isEmpty())
        return {};
    return withPlaceholder(entryValue(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")));
}

QString htmlOpenCommand()
{
    return desktopEntryCommand(defaultDesktopEntry(kHtmlType));
}

int startCommand(const QString& commandLine)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return kFileNotFound;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments) ? kOpened : kFileNotFound;
}

}  // namespace shell
