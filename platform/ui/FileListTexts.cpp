/*
 * Replaces the size, type and date texts of a file system model with fixed Japanese ones, leaving
 * the rest to the model beneath. The constructor turns the dialog's filters into pairs of name and
 * patterns, which typeName later searches for each file shown.
 */
#include "platform/ui/FileListTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QRegularExpression>

namespace ui {
namespace {

// Follows the column order of QFileSystemModel; data() relies on it.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

bool matchesEverything(const QString& pattern)
{
    return pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
}

}  // namespace

FileListTexts::FileListTexts(const QStringList& nameFilters, QObject* parent) : QIdentityProxyModel(parent)
{
    // Captures the name without trailing blanks, then the text in the parentheses, which is split
    // at spaces into patterns.
    static const QRegularExpression filter(QStringLiteral(R"(^(.*?)\s*\(([^)]*)\)\s*$)"));
    for (const QString& nameFilter : nameFilters) {
        const QRegularExpressionMatch m = filter.match(nameFilter);
        if (!m.hasMatch())
            continue;
        QStringList patterns = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An all-files pattern would match every file and give them all that filter's name; a
        // filter left without patterns is dropped.
        patterns.removeIf(matchesEverything);
        if (!patterns.isEmpty())
            m_types.append({m.captured(1), patterns});
    }
}

QString FileListTexts::typeName(const QFileInfo& file) const
{
    if (file.isDir())
        return QStringLiteral("ﾌｫﾙﾀﾞ");
    // The first matching filter in the dialog's order wins.
    for (const auto& [name, patterns] : m_types) {
        if (QDir::match(patterns, file.fileName()))
            return name;
    }
    const QString suffix = file.suffix();
    return suffix.isEmpty() ? QStringLiteral("ﾌｧｲﾙ") : suffix.toUpper() + QStringLiteral(" ﾌｧｲﾙ");
}

QString FileListTexts::dateText(const QDateTime& time)
{
    return kJapanese.toString(time, QStringLiteral("yyyy/MM/dd HH:mm"));
}

// As a desktop's file list counts: whole kilobytes rounded up, so a file of a few bytes is 1 KB.
QString FileListTexts::sizeText(qint64 bytes)
{
    // 1 and 1024 bytes give 1, 1025 gives 2, and an empty file 0.
    return kJapanese.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
}

QVariant FileListTexts::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, hence the mapping.
    const QFileInfo file = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case SizeColumn:
        return file.isDir() ? QString() : sizeText(file.size());
    case TypeColumn:
        return typeName(file);
    case DateColumn:
        return dateText(file.lastModified());
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

}  // namespace ui
