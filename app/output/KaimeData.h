#pragma once

#include "app/output/TextFile.h"

#include <QByteArray>
#include <QString>

// The picks list of a day report ("WA" + date + ".txt"): a heading per course and one line
// of pairs per race with picks. It reads only the report.
class CKaimeData {
public:
    // The list, CP932 with CR LF line ends; its file name, empty unless the date line holds a
    // real date; and that date text.
    QByteArray make(const QByteArray& report, QString* fileName = nullptr, QString* date = nullptr) const;
    // Writes the list into the folder; nothing when its date is not a real date.
    OutputResult write(const QString& folder, const QByteArray& report) const;
};

// Writes the picks list of the report file into the folder and tells the user where it went.
bool WriteKaimeData(const QString& folder, const QString& reportPath);
