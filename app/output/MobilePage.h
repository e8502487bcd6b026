#pragma once

#include "app/output/TextFile.h"

#include <QByteArray>
#include <QString>

// The mobile HTML page of a day report: graded runners and picks of every race.
// It reads only the report, and every text taken from it is HTML-escaped.
class CMobilePage {
public:
    explicit CMobilePage(QString baseUrl) : m_baseUrl(std::move(baseUrl)) { }

    // The page, CP932 with CR LF line ends, empty when the report has no date line; its file
    // name (20040612.html), empty unless the date line holds a real date; and that date text.
    QByteArray make(const QByteArray& report, QString* fileName = nullptr, QString* date = nullptr) const;

    // Writes the page into the folder; nothing when its date is not a real date.
    OutputResult write(const QString& folder, const QByteArray& report) const;

private:
    QString m_baseUrl;
};

// Writes the page of the report file into the folder, its links under baseUrl, and tells the
// user where it went.
bool WriteMobilePage(const QString& folder, const QString& reportPath, const QString& baseUrl);
