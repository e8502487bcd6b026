#include "app/shell/CommandLine.h"
#include "app/shell/MainDlg.h"
#include "app/shell/RaceApp.h"
#include "platform/fonts/Fonts.h"
#include "platform/profile/Profile.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char* argv[])
{
    bool handled = false;
    const int code = RunCommandLine(argc, argv, handled);
    if (handled)
        return code;

    QApplication application(argc, argv);
    QApplication::setApplicationName(Profile::application());
    QApplication::setOrganizationName(Profile::organization());
    fonts::registerSubstitutes();
    QApplication::setFont(QFont(fonts::kPGothic, 9));

    Profile profile;
    CRaceApp app(profile);
    app.InitInstance(QDir::currentPath(), [&app] {
        CMainDlg dialog(app);
        dialog.exec();
    });
    return 0;
}
