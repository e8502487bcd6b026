#include "app/screens/FocusCues.h"
#include "app/shell/RaceApp.h"
#include "app/windows/MainDlg.h"
#include "app/windows/QtTranslations.h"
#include "bridge/RMirelAccess.h"
#include "platform/fonts/Fonts.h"
#include "platform/profile/Profile.h"
#include "platform/ui/QtUserInterface.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLocale>

// The program with its windows: the entry point of the windows' library, which the program
// loads only when it starts without a batch command.
extern "C" Q_DECL_EXPORT int pertnRunWindows(int* argc, char** argv)
{
    QApplication application(*argc, argv);
    // The print bridge's message table is read before anything else of the bridge is used.
    InitRMirelAccessDLL();
    QApplication::setApplicationName(Profile::application());
    QApplication::setOrganizationName(Profile::organization());
    fonts::registerSubstitutes();
    QApplication::setFont(QFont(fonts::kPGothic, 9));
    // Dates and numbers in Qt's widgets as the program's Japanese has them, whatever the
    // system's locale (which may be C, or a Japanese one the machine has not installed).
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QtJapaneseTranslations qtTexts;
    const FocusCues focusCues;
    const ui::ScreenFit screenFit;
    ui::install(std::make_unique<ui::QtUserInterface>());

    Profile profile;
    CRaceApp app(profile);
    app.InitInstance(QDir::currentPath(), [&app] {
        CMainDlg dialog(app);
        dialog.exec();
    });
    return 0;
}
