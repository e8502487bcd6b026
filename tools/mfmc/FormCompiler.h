#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Compiles the text source of a form into the binary form file the engine loads.
// The source format is described in docs/form-format.md.
struct MfmCompileResult {
    QByteArray bytes;  // the form file; empty on error
    QString error;  // "line N: what is wrong"; empty on success
    QStringList warnings;  // what the file loses without failing, e.g. the header parts version 101 lacks
};

MfmCompileResult compileForm(const QString& source);
