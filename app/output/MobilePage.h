#pragma once

#include <QByteArray>
#include <QString>

// The mobile HTML page of a day report: graded runners and picks of every race.
// It reads only the report, and every text taken from it is HTML-escaped.
class CMobilePage {
public:
    explicit CMobilePage(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

    // The page, CP932 with CR LF line ends, and its file name (20040612.html); empty
    // when the report has no date line.
    QByteArray Make(const QByteArray& report, QString* fileName = nullptr) const;

    // Writes the page into the folder and returns its path, or an empty text on failure.
    QString Write(const QString& folder, const QByteArray& report) const;

private:
    QString m_baseUrl;
};

// Writes the page of the report file into the folder and tells the user where it went.
bool WriteMobilePage(const QString& folder, const QString& reportPath);
