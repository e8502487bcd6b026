#pragma once

#include <QByteArray>
#include <QString>

// Compiles the text source of a form into the binary form file the engine loads.
// The source format is described in docs/form-format.md.
struct MfmCompileResult {
    QByteArray bytes;  // the form file; empty on error
    QString error;  // "line N: what is wrong"; empty on success
};

MfmCompileResult compileForm(const QString& source);
