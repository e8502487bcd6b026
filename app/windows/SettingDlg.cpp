/*
 * Edits the two folders and the print paper without touching the application's settings. Values
 * come in through the constructor and setPaper, and OnOK copies the fields into the members only
 * after both folders pass the check. The main window stores the results itself, and only when
 * exec() returns Accepted.
 */
#include "app/windows/SettingDlg.h"

#include "app/output/PrintPaper.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "app/windows/FolderBrowser.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UserInterface.h"
#include "ui_SettingDlg.h"

#include <QComboBox>
#include <QFileInfo>

#include <algorithm>

CSettingDlg::CSettingDlg(const QString& raceFolder, const QString& seisekiFolder, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CSettingDlg>()), m_raceFolder(raceFolder),
      m_seisekiFolder(seisekiFolder)
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_125"));
    tagControls({
        {IdOk, m_ui->okButton},
        {IdCancel, m_ui->cancelButton},
        {IdSeisekiFolder, m_ui->seisekiFolderEdit},
        {IdRaceBrowse, m_ui->raceFolderBrowseButton},
        {IdSeisekiBrowse, m_ui->seisekiFolderBrowseButton},
        {IdRaceFolder, m_ui->raceFolderEdit},
        {IdPaper, m_ui->paperCombo},
    });
    // Each entry carries its paper value as item data, which setPaper searches and OnOK reads
    // back, so neither depends on the order of the list. The entries must be in place before
    // setPaper is called.
    for (const PrintPaperChoice& choice : printPaperChoices())
        m_ui->paperCombo->addItem(choice.text, choice.paper);
    m_ui->raceFolderEdit->setText(raceFolder);
    m_ui->seisekiFolderEdit->setText(seisekiFolder);
    connect(m_ui->raceFolderBrowseButton, &QPushButton::clicked, this, [this] { browse(m_ui->raceFolderEdit); });
    connect(m_ui->seisekiFolderBrowseButton, &QPushButton::clicked, this, [this] { browse(m_ui->seisekiFolderEdit); });
    connect(m_ui->okButton, &QPushButton::clicked, this, &CSettingDlg::OnOK);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

CSettingDlg::~CSettingDlg() = default;

QLineEdit* CSettingDlg::raceFolderEdit() const
{
    return m_ui->raceFolderEdit;
}

QLineEdit* CSettingDlg::seisekiFolderEdit() const
{
    return m_ui->seisekiFolderEdit;
}

QComboBox* CSettingDlg::paperCombo() const
{
    return m_ui->paperCombo;
}

void CSettingDlg::setPaper(int paper)
{
    m_paper = paper;
    // findData gives -1 for a paper that is not in the list, and the maximum with 0 then selects
    // the first entry. m_paper keeps the value passed in until OK replaces it with the selected
    // one.
    m_ui->paperCombo->setCurrentIndex(std::max(m_ui->paperCombo->findData(paper), 0));
}

void CSettingDlg::browse(QLineEdit* field)
{
    // The selection starts at whatever the field holds now, typed text included; cancelling it
    // leaves that text alone.
    CFolderBrowser browser(field->text(), this);
    if (browser.DoModal() == CFolderBrowser::IdOk)
        field->setText(CFolderBrowser::fieldText(browser.getPath()));
}

void CSettingDlg::OnOK()
{
    const QString race = m_ui->raceFolderEdit->text();
    const QString seiseki = m_ui->seisekiFolderEdit->text();
    // Stops at the first missing path, so the user corrects one field at a time and the members
    // keep their earlier values.
    for (QLineEdit* field : {m_ui->raceFolderEdit, m_ui->seisekiFolderEdit}) {
        if (!QFileInfo::exists(field->text())) {
            ui::message(loadString(128), ui::Buttons::Ok, ui::Icon::Warning, this);
            field->setFocus();
            return;
        }
    }
    m_raceFolder = race;
    m_seisekiFolder = seiseki;
    m_paper = m_ui->paperCombo->currentData().toInt();
    accept();
}
