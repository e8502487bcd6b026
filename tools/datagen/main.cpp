/*
 * Reads the JSON description named on the command line and hands its top-level object, with the
 * target folder, to writeDay, whose non-empty answer is the error text. The exit code is 2 for a
 * wrong argument count, 1 for other failures and 0 for success.
 */
#include "tools/datagen/DayWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextStream>

// pertn-datagen DESCRIPTION.json FOLDER: writes the data files the description holds.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        err << "usage: pertn-datagen DESCRIPTION.json FOLDER\n";
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A parse failure gives a null document, so this test catches bad JSON too; an array at the
    // top parses with NoError and is told as "not an object".
    if (!document.isObject()) {
        err << args[1] << ": "
            << (parseError.error == QJsonParseError::NoError ? QStringLiteral("not an object")
                                                             : parseError.errorString())
            << " at offset " << parseError.offset << "\n";
        return 1;
    }
    const QString error = datagen::writeDay(document.object(), args[2]);
    if (!error.isEmpty()) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
