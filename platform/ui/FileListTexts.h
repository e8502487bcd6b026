#pragma once

#include <QIdentityProxyModel>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QFileInfo;

namespace ui {

// The file dialog's list in the program's Japanese whatever the system's locale: a type column
// named after the dialog's own filters ("圧縮ﾌｧｲﾙ" for *.lzh), "ﾌｫﾙﾀﾞ" for a folder and "TXT ﾌｧｲﾙ"
// for another file; dates in Japanese order (2027/01/03 13:25); sizes in KB. Qt's own model
// takes these from the system's locale and its English type names.
class FileListTexts : public QIdentityProxyModel {
    Q_OBJECT

public:
    // Filters as the file dialog takes them: "圧縮ﾌｧｲﾙ (*.lzh)".
    explicit FileListTexts(const QStringList& nameFilters, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

    QString typeName(const QFileInfo& file) const;
    static QString dateText(const QDateTime& time);
    static QString sizeText(qint64 bytes);

private:
    QList<QPair<QString, QStringList>> m_types;  // a filter's name and its patterns
};

}  // namespace ui
