#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class CLinkStatic;

namespace Ui {
class CVersionInfoDlg;
}

// The About box: product name and version, the maker's notice, mail address and home page.
class CVersionInfoDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdOk = 1,
        IdMail = 329,
        IdHomePage = 330,
    };

    // What the box says of the maker, as the caller's settings name it.
    struct Maker {
        QString notice;
        QString mailAddress;
        QString homePage;
    };

    explicit CVersionInfoDlg(const Maker& maker, QWidget* parent = nullptr);
    ~CVersionInfoDlg() override;

    CLinkStatic* mailLink() const;
    CLinkStatic* homePageLink() const;

private:
    std::unique_ptr<Ui::CVersionInfoDlg> m_ui;
};
