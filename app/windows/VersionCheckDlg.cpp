/*
 * Shows a message above a link and a button, and makes room when the message is larger than its
 * area in the form. The constructor records the form's sizes, and each SetMessage measures its
 * text against them, so a second message replaces the first one's growth instead of adding to it.
 */
#include "app/windows/VersionCheckDlg.h"

#include "app/screens/ControlId.h"
#include "app/screens/LinkStatic.h"
#include "platform/ui/ScreenFit.h"
#include "ui_VersionCheckDlg.h"

#include <algorithm>

CVersionCheckDlg::CVersionCheckDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CVersionCheckDlg>())
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_132"));
    tagControls({{IdOk, m_ui->okButton}, {IdMessage, m_ui->messageLabel}, {IdLink, m_ui->urlLink}});
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Taken after setupUi and before any message is set, since fitMessage counts all growth from
    // these two sizes.
    m_messageSize = m_ui->messageLabel->size();
    m_clientSize = m_ui->clientArea->minimumSize();
}

CVersionCheckDlg::~CVersionCheckDlg() = default;

void CVersionCheckDlg::SetMessage(const QString& message)
{
    m_ui->messageLabel->setText(message);
    fitMessage();
}

void CVersionCheckDlg::fitMessage()
{
    // The version file's text goes into the message as it is, line breaks and all, so the
    // message area grows to the text and the link and the button move down and stay centred.
    QLabel* label = m_ui->messageLabel;
    // The alignment flags carry no word wrap, so lines break only at the text's own newlines.
    const QSize text
        = label->fontMetrics().boundingRect(QRect(), static_cast<int>(label->alignment()), label->text()).size();
    const QSize grown(std::max(0, text.width() - m_messageSize.width()),
                      std::max(0, text.height() - m_messageSize.height()));
    // Only the difference from the last growth is moved. With a 200x40 area, a 260x70 text grows
    // it by 60x30 and shifts by (30, 30); a 220x40 text after it shifts by (-20, -30).
    const QPoint shift(grown.width() / 2 - m_grown.width() / 2, grown.height() - m_grown.height());
    m_grown = grown;
    label->resize(m_messageSize + grown);
    for (QWidget* below : {static_cast<QWidget*>(m_ui->urlLink), static_cast<QWidget*>(m_ui->okButton)})
        below->move(below->pos() + shift);
    m_ui->clientArea->setMinimumSize(m_clientSize + grown);
}

void CVersionCheckDlg::SetURL(const QString& url)
{
    m_ui->urlLink->setText(url);
    m_ui->urlLink->SetLinkTarget(url);
}

QLabel* CVersionCheckDlg::messageLabel() const
{
    return m_ui->messageLabel;
}

CLinkStatic* CVersionCheckDlg::link() const
{
    return m_ui->urlLink;
}
