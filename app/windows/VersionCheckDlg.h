#pragma once

#include <QDialog>
#include <QSize>

#include <memory>

class CLinkStatic;
class QLabel;

namespace Ui {
class CVersionCheckDlg;
}

// The version check's answer: a message and a link to the update or the top page.
class CVersionCheckDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdOk = 1,
        IdMessage = 1005,
        IdLink = 1006,
    };

    explicit CVersionCheckDlg(QWidget* parent = nullptr);
    ~CVersionCheckDlg() override;

    void SetMessage(const QString& message);
    void SetURL(const QString& url);

    QLabel* messageLabel() const;
    CLinkStatic* link() const;

private:
    void fitMessage();

    std::unique_ptr<Ui::CVersionCheckDlg> m_ui;
    // The template's message area, and how far the window has grown beyond it for the message.
    QSize m_messageSize;
    QSize m_clientSize;
    QSize m_grown;
};
