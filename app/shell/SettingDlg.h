#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class CSettingDlg;
}

// The settings window: the race folder and the results folder the archives are looked for in.
class CSettingDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSettingDlg(QWidget* parent = nullptr);
    ~CSettingDlg() override;

    QLineEdit* RaceFolderEdit() const;
    QLineEdit* SeisekiFolderEdit() const;

private:
    void browse(QLineEdit* field);
    void OnOK();

    std::unique_ptr<Ui::CSettingDlg> m_ui;
};
