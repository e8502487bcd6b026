/*
 * Lets the user edit two folder paths and stores them in the running application. The constructor
 * fills both fields from CRaceApp, a browse button overwrites its own field, and OnOK checks both
 * paths before it writes either back. Cancelling leaves the application's folders untouched.
 */
#include "app/shell/SettingDlg.h"

#include "app/resources/StringTable.h"
#include "app/shell/FolderBrowser.h"
#include "app/shell/RaceApp.h"
#include "platform/ui/UserInterface.h"
#include "ui_SettingDlg.h"

#include <QFileInfo>

CSettingDlg::CSettingDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CSettingDlg>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_125"));
    // Without a current application the fields keep what setupUi gave them, and OnOK still accepts
    // but stores nothing.
    if (CRaceApp* app = CRaceApp::current()) {
        m_ui->ctl_334->setText(app->GetRaceFolder());
        m_ui->ctl_331->setText(app->GetSeisekiFolder());
    }
    connect(m_ui->ctl_332, &QPushButton::clicked, this, [this] { browse(m_ui->ctl_334); });
    connect(m_ui->ctl_333, &QPushButton::clicked, this, [this] { browse(m_ui->ctl_331); });
    connect(m_ui->ctl_1, &QPushButton::clicked, this, &CSettingDlg::OnOK);
    connect(m_ui->ctl_2, &QPushButton::clicked, this, &QDialog::reject);
}

CSettingDlg::~CSettingDlg() = default;

QLineEdit* CSettingDlg::RaceFolderEdit() const
{
    return m_ui->ctl_334;
}

QLineEdit* CSettingDlg::SeisekiFolderEdit() const
{
    return m_ui->ctl_331;
}

void CSettingDlg::browse(QLineEdit* field)
{
    CFolderBrowser browser(field->text(), this);
    if (browser.DoModal() == CFolderBrowser::IdOk)
        field->setText(CFolderBrowser::FieldText(browser.GetPath()));
}

void CSettingDlg::OnOK()
{
    const QString race = m_ui->ctl_334->text();
    const QString seiseki = m_ui->ctl_331->text();
    // The first path that does not exist, race folder before results folder, gets the warning and
    // the focus; returning here keeps the dialog open with neither folder stored.
    for (QLineEdit* field : {m_ui->ctl_334, m_ui->ctl_331}) {
        if (!QFileInfo::exists(field->text())) {
            ui::message(LoadString(128), ui::Buttons::Ok, ui::Icon::Warning, this);
            field->setFocus();
            return;
        }
    }
    if (CRaceApp* app = CRaceApp::current()) {
        app->SetRaceFolder(race);
        app->SetSeisekiFolder(seiseki);
    }
    accept();
}
