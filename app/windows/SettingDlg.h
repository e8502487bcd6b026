#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class CSettingDlg;
}

// The settings window: the race folder and the results folder the archives are looked for in, and
// the paper race forms are printed on.
class CSettingDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdOk = 1,
        IdCancel = 2,
        IdSeisekiFolder = 331,
        IdRaceBrowse = 332,
        IdSeisekiBrowse = 333,
        IdRaceFolder = 334,
        IdPaper = 336,
    };

    CSettingDlg(const QString& raceFolder, const QString& seisekiFolder, QWidget* parent = nullptr);
    ~CSettingDlg() override;

    QLineEdit* raceFolderEdit() const;
    QLineEdit* seisekiFolderEdit() const;
    QComboBox* paperCombo() const;

    // The folders the window was given, and after OK the ones the user chose.
    const QString& raceFolder() const { return m_raceFolder; }
    const QString& seisekiFolder() const { return m_seisekiFolder; }
    // The paper, a paper size code, 0 for the form's own: the one set, and after OK the one chosen.
    void setPaper(int paper);
    int paper() const { return m_paper; }

private:
    void browse(QLineEdit* field);
    void OnOK();

    std::unique_ptr<Ui::CSettingDlg> m_ui;
    QString m_raceFolder;
    QString m_seisekiFolder;
    int m_paper = 0;
};
