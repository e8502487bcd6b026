#pragma once

#include <QDialog>

#include <memory>

class CLinkStatic;

namespace Ui {
class CVersionInfoDlg;
}

// The About box: product name and version, the maker's notice, mail address and home page.
class CVersionInfoDlg : public QDialog {
    Q_OBJECT

public:
    explicit CVersionInfoDlg(QWidget* parent = nullptr);
    ~CVersionInfoDlg() override;

    CLinkStatic* MailLink() const;
    CLinkStatic* HomePageLink() const;

private:
    std::unique_ptr<Ui::CVersionInfoDlg> m_ui;
};
