#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

// The LHA archiver the program hands its archives to, by a command line (ArchiverCommand.h).
namespace unlha32 {

struct Extraction {
    int code = 0;        // ArchiverCodes.h
    QStringList files;   // the names written, in archive order
    QString detail;      // the path or member a failure concerns
};

// Runs the command line. Every member is written under the last component of its name into
// the target folder, through a temporary file renamed into place once its CRC checked out;
// folders and links are never created. The first failure ends the run.
Extraction extract(const QString& commandLine);

// The archiver's entry point: runs the command line and writes a short CP932 report, zero
// terminated, into output, never more than outputSize bytes in all. The archiver shows no
// window, so the window is not used. Returns the code.
int Run(QWidget* window, const QString& commandLine, char* output, quint32 outputSize);

}  // namespace unlha32
