// The entry of the library pertn_print, which the program loads for its print command only.
#include "app/print/PrintCommand.h"
#include "bridge/RMirelAccess.h"
#include "platform/fonts/Fonts.h"
#include "platform/profile/Profile.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

// argv as main() got it: the program, "print", the command's arguments. Without an application
// object the forms are drawn off screen, whatever display the caller has; one that exists must be
// a widget application, for the fonts the engine measures with.
extern "C" Q_DECL_EXPORT int pertnRunPrint(int* argc, char** argv)
{
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        own = std::make_unique<QApplication>(*argc, argv);
        QCoreApplication::setApplicationName(Profile::application());
        QCoreApplication::setOrganizationName(Profile::organization());
        fonts::registerSubstitutes();
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QTextStream(stderr) << "pertn print: the program's application object has no fonts\n";
        return 1;
    }
    // Before anything else of the bridge, as the windows' start-up does: its messages are read then.
    InitRMirelAccessDLL();
    return runPrintCommand(QCoreApplication::arguments().mid(2));
}
