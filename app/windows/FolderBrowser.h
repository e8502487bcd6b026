#pragma once

#include <QString>

class QWidget;

// The folder selection of the settings window, started at a given folder.
class CFolderBrowser {
public:
    enum Result { IdOk = 1, IdCancel = 2 };

    CFolderBrowser(const QString& initialFolder, QWidget* owner);

    // IdOk when a folder was chosen (then in GetPath), IdCancel otherwise.
    int DoModal();
    QString getPath() const { return m_path; }

    // The folder the selection starts at: a trailing separator goes unless the folder is a root,
    // and a bare drive "D:" becomes its root "D:/".
    static QString startFolder(const QString& folder);
    // A chosen path as the field shows it: one trailing separator removed, except that the
    // root "/" stays "/" (a drive root "D:/" becomes "D:").
    static QString fieldText(const QString& path);

private:
    QString m_initialFolder;
    QWidget* m_owner;
    QString m_path;
};
