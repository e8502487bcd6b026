/*
 * Checks the about box in two ways: built directly from three given strings, and opened by the
 * main dialog's system commands with strings taken from a profile. The settings window is opened
 * through the main dialog too. Because these windows run modally, a watcher is set up before the
 * command is sent; it inspects the window and closes it, which lets the command return.
 */
#include "app/screens/VersionInfoDlg.h"
#include "app/screens/ControlId.h"
#include "app/screens/LinkStatic.h"
#include "app/shell/RaceApp.h"
#include "app/windows/MainDlg.h"
#include "app/windows/SettingDlg.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/ModalDialog.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fixture writes no notice to its profile, so the box opened from the menu has to fall back on
// this text, which must match the program's own exactly.
const QString kShippedNotice = QStringLiteral("Copyright (C) Sorane Lab. All rights reserved.");

TEST(VersionInfoDlg, ShowsTheProductAndTheMakersLinks)
{
    CVersionInfoDlg dialog({kShippedNotice, QStringLiteral("desk@maker.test"), QStringLiteral("http://maker.test/")});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("productLabel"))->text(),
              QStringLiteral("ぺるたん    Version 2.27"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("noticeLabel"))->text(), kShippedNotice);
    CLinkStatic* mail = dialog.mailLink();
    CLinkStatic* home = dialog.homePageLink();
    EXPECT_EQ(findControl<CLinkStatic>(dialog, CVersionInfoDlg::IdMail), mail);
    EXPECT_EQ(mail->objectName(), QStringLiteral("mailLink"));
    // The visible text and the target are both made from the one address: a caption goes before
    // the first, mailto: before the second and the tooltip.
    EXPECT_EQ(mail->text(), QStringLiteral("E-Mail : desk@maker.test"));
    EXPECT_EQ(mail->linkTarget(), QStringLiteral("mailto:desk@maker.test"));
    EXPECT_EQ(mail->toolTip(), QStringLiteral("mailto:desk@maker.test"));
    EXPECT_EQ(findControl<CLinkStatic>(dialog, CVersionInfoDlg::IdHomePage), home);
    EXPECT_EQ(home->objectName(), QStringLiteral("homePageLink"));
    EXPECT_EQ(home->text(), QStringLiteral("http://maker.test/"));
    EXPECT_EQ(home->linkTarget(), QStringLiteral("http://maker.test/"));
    EXPECT_FALSE(mail->font().underline());
    EXPECT_FALSE(home->font().underline());
    // The mail link is centred in its place, the home page link starts at its left edge.
    EXPECT_NEAR(mail->geometry().center().x(), 70 + 297 / 2, 1);  // its place: x 70, width 297
    EXPECT_EQ(home->x(), 70);

    auto* ok = findControl<QPushButton>(dialog, CVersionInfoDlg::IdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->objectName(), QStringLiteral("okButton"));
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// An application whose profile names the maker's mail address and home page.
class VersionInfoDlgTest : public ::testing::Test {
protected:
    VersionInfoDlgTest() : m_profile(m_dir.filePath(QStringLiteral("profile.ini"))), m_app(m_profile)
    {
        // Written after m_app is built, so the about box shows these entries only if they are
        // looked up later than the application's construction.
        m_profile.writeString(QStringLiteral("Product"), QStringLiteral("Mail Address"),
                              QStringLiteral("desk@maker.test"));
        m_profile.writeString(QStringLiteral("Product"), QStringLiteral("Home Page"),
                              QStringLiteral("http://maker.test/"));
    }

    // Declaration order is construction order: the folder must exist before the profile's path is
    // taken from it, and the profile before the application that is given it. Destruction runs the
    // other way round.
    QTemporaryDir m_dir;
    Profile m_profile;
    CRaceApp m_app;
    ui::ScopedScriptedUi m_ui;
};

TEST_F(VersionInfoDlgTest, SystemMenuEntriesOpenTheAboutBox)
{
    CMainDlg mainDialog(m_app);
    for (int id : {16, 31}) {
        SCOPED_TRACE(id);
        // Declared inside the loop, so the second id cannot pass on the result of the first.
        bool opened = false;
        QStringList shown;
        const auto watch = testing_support::whenModalShown<CVersionInfoDlg>([&](CVersionInfoDlg* about) {
            opened = about->parentWidget() == &mainDialog;
            // The texts are copied while the box is open, since it need not exist any more once
            // the command has returned.
            shown = QStringList{about->findChild<QLabel*>(QStringLiteral("noticeLabel"))->text(),
                                about->mailLink()->text(), about->homePageLink()->text()};
            about->accept();
        });
        mainDialog.OnSysCommand(id);
        EXPECT_TRUE(opened);
        // The box shows what the profile names, and the shipped notice where it names none.
        EXPECT_EQ(shown, (QStringList{kShippedNotice, "E-Mail : desk@maker.test", "http://maker.test/"}));
    }
    EXPECT_TRUE(m_ui->messages().isEmpty());
}

TEST_F(VersionInfoDlgTest, SettingCommandRunsTheSettingsWindow)
{
    CMainDlg mainDialog(m_app);
    bool opened = false;
    const auto watch = testing_support::whenModalShown<CSettingDlg>([&](CSettingDlg* settings) {
        // Stays false if no settings window appears or if it has another parent.
        opened = settings->parentWidget() == &mainDialog;
        settings->reject();
    });
    mainDialog.onCommand(CMainDlg::IdSetting);
    EXPECT_TRUE(opened);
}

}  // namespace
