/*
 * Exercises the settings window and the folder browser behind its browse buttons. Edited texts
 * stay in the fields until OK finds both folders, and only then do the window's results change;
 * Cancel leaves them as given. The paper choice is followed from the combo box into the profile
 * and back, and the browser's rules for trailing separators are checked on their own. File choices
 * and messages go through a scripted user interface.
 */
#include "app/windows/SettingDlg.h"
#include "app/output/PrintPaper.h"
#include "app/screens/ControlId.h"
#include "app/windows/FolderBrowser.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window opened on the folders "old/race" and "old/seiseki"; two new folders beside them.
class SettingDlgTest : public ::testing::Test {
protected:
    SettingDlgTest()
    {
        for (const char* folder : {"old/race", "old/seiseki", "new/race", "new/seiseki"})
            QDir(m_dir.path()).mkpath(QLatin1String(folder));
        QFile file(path("a-file"));
        // An empty plain file, used to show that the check asks only whether the path exists, not
        // whether it is a folder.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString path(const char* relative) const { return m_dir.filePath(QLatin1String(relative)); }

    template <typename Widget> static Widget* control(const QDialog& dialog, int id)
    {
        return findControl<Widget>(dialog, id);
    }

    // Focus and visibility are checked in these tests, which needs a window that is really on
    // screen.
    void show(CSettingDlg& dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    QTemporaryDir m_dir;
    ui::ScopedScriptedUi m_ui;
};

TEST_F(SettingDlgTest, OpensWithTheGivenFolders)
{
    CSettingDlg dialog(path("old/race"), path("old/seiseki"));
    EXPECT_EQ(control<QLineEdit>(dialog, CSettingDlg::IdRaceFolder)->text(), path("old/race"));
    EXPECT_EQ(control<QLineEdit>(dialog, CSettingDlg::IdSeisekiFolder)->text(), path("old/seiseki"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(dialog.raceFolder(), path("old/race"));
    EXPECT_EQ(dialog.seisekiFolder(), path("old/seiseki"));
}

// Each case opens a new window on the old folders, types two paths and presses OK. A refused OK
// must leave the window open with its results unchanged.
TEST_F(SettingDlgTest, OkChecksBothFoldersInOrderAndFocusesTheWrongOne)
{
    struct Case {
        const char* name;
        QString race;
        QString seiseki;
        int focused;  // 0: both exist and the window closes
    };
    const QList<Case> cases{
        {"empty race folder", QString(), path("new/seiseki"), CSettingDlg::IdRaceFolder},
        {"missing race folder", path("gone"), path("new/seiseki"), CSettingDlg::IdRaceFolder},
        {"missing results folder", path("new/race"), path("gone"), CSettingDlg::IdSeisekiFolder},
        {"both missing: the race folder first", path("gone"), QString(), CSettingDlg::IdRaceFolder},
        {"a file counts as existing", path("a-file"), path("new/seiseki"), 0},
        {"both exist", path("new/race"), path("new/seiseki"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted interface keeps the messages of all cases, so each case compares with the
        // count before it.
        const qsizetype shownBefore = m_ui->messages().size();
        CSettingDlg dialog(path("old/race"), path("old/seiseki"));
        show(dialog);
        control<QLineEdit>(dialog, CSettingDlg::IdRaceFolder)->setText(c.race);
        control<QLineEdit>(dialog, CSettingDlg::IdSeisekiFolder)->setText(c.seiseki);
        // Moves the focus away from both fields, so that finding it in one of them afterwards can
        // only come from the refused OK.
        control<QPushButton>(dialog, CSettingDlg::IdCancel)->setFocus();
        QTest::mouseClick(control<QPushButton>(dialog, CSettingDlg::IdOk), Qt::LeftButton);

        if (c.focused == 0) {
            EXPECT_EQ(m_ui->messages().size(), shownBefore);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.raceFolder(), c.race);
            EXPECT_EQ(dialog.seisekiFolder(), c.seiseki);
            continue;
        }
        // One message even when both folders are wrong: the check stops at the first, which is the
        // race folder.
        ASSERT_EQ(m_ui->messages().size(), shownBefore + 1);
        EXPECT_EQ(m_ui->messages().last().text, QStringLiteral("指定されたﾌｫﾙﾀﾞが存在しません。"));
        EXPECT_EQ(m_ui->messages().last().icon, ui::Icon::Warning);
        EXPECT_EQ(m_ui->messages().last().buttons, ui::Buttons::Ok);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, c.focused));
        // The results still hold the old folders although the fields show the typed ones.
        EXPECT_EQ(dialog.raceFolder(), path("old/race"));
        EXPECT_EQ(dialog.seisekiFolder(), path("old/seiseki"));
    }
}

TEST_F(SettingDlgTest, CancelAfterEditingLeavesTheFoldersAlone)
{
    CSettingDlg dialog(path("old/race"), path("old/seiseki"));
    show(dialog);
    control<QLineEdit>(dialog, CSettingDlg::IdRaceFolder)->setText(path("new/race"));
    // Queued before the click, because the browse button asks for the path at once.
    m_ui->queuePath(path("new/seiseki"));
    QTest::mouseClick(control<QPushButton>(dialog, CSettingDlg::IdSeisekiBrowse), Qt::LeftButton);
    // Makes sure that browsing did change the field; otherwise the check after Cancel would prove
    // nothing.
    ASSERT_EQ(control<QLineEdit>(dialog, CSettingDlg::IdSeisekiFolder)->text(), path("new/seiseki"));
    QTest::mouseClick(control<QPushButton>(dialog, CSettingDlg::IdCancel), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.raceFolder(), path("old/race"));
    EXPECT_EQ(dialog.seisekiFolder(), path("old/seiseki"));
}

TEST_F(SettingDlgTest, BrowseButtonsStartAtTheFieldAndFillItWithoutTrailingSeparator)
{
    CSettingDlg dialog(path("old/race"), path("old/seiseki"));
    show(dialog);
    QLineEdit* race = control<QLineEdit>(dialog, CSettingDlg::IdRaceFolder);
    QLineEdit* seiseki = control<QLineEdit>(dialog, CSettingDlg::IdSeisekiFolder);
    // The separator at the end is dropped for the start folder, and the one on the queued path is
    // dropped for the field.
    race->setText(path("old/race") + QLatin1Char('/'));
    m_ui->queuePath(path("new/race") + QLatin1Char('/'));
    QTest::mouseClick(control<QPushButton>(dialog, CSettingDlg::IdRaceBrowse), Qt::LeftButton);
    EXPECT_EQ(race->text(), path("new/race"));
    EXPECT_EQ(seiseki->text(), path("old/seiseki"));

    // The root stays "/", and browsing again starts there.
    m_ui->queuePath(QStringLiteral("/"));
    QTest::mouseClick(control<QPushButton>(dialog, CSettingDlg::IdSeisekiBrowse), Qt::LeftButton);
    // Stripping the separator here would leave an empty text, so the root is the exception.
    EXPECT_EQ(seiseki->text(), QStringLiteral("/"));
    // Cancelled: no change.
    QTest::mouseClick(control<QPushButton>(dialog, CSettingDlg::IdSeisekiBrowse), Qt::LeftButton);
    EXPECT_EQ(seiseki->text(), QStringLiteral("/"));

    EXPECT_EQ(m_ui->dialogCaptions(), QStringList(3, QStringLiteral("ﾃﾞｨﾚｸﾄﾘの選択")));
    // Three clicks gave three dialogs. The last was cancelled, yet its start folder shows that the
    // field's "/" was used.
    EXPECT_EQ(m_ui->dialogFolders(), QStringList({path("old/race"), path("old/seiseki"), QStringLiteral("/")}));
}

// The paper opens as stored, the form's own by default, and OK takes the one chosen; the profile
// keeps it, and anything but an offered paper reads as the form's.
TEST_F(SettingDlgTest, PaperIsChosenAndKeptInTheProfile)
{
    CSettingDlg dialog(path("old/race"), path("old/seiseki"));
    auto* paper = control<QComboBox>(dialog, CSettingDlg::IdPaper);
    EXPECT_EQ(paper->currentText(), QStringLiteral("フォームの用紙(B4)"));
    // Selects by the stored number and not by position: 12 is plain "B4", an entry apart from the
    // form's own paper, which is B4 too.
    dialog.setPaper(12);
    EXPECT_EQ(paper->currentText(), QStringLiteral("B4"));
    // findData() looks up the entry by its paper number, so the test does not depend on the order
    // of the list.
    paper->setCurrentIndex(paper->findData(9));
    QTest::mouseClick(control<QPushButton>(dialog, CSettingDlg::IdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.paper(), 9);

    Profile profile(m_dir.filePath(QStringLiteral("profile.ini")));
    // Nothing is stored yet, and 0 stands for the form's own paper.
    EXPECT_EQ(printPaper(profile), 0);
    setPrintPaper(profile, dialog.paper());
    EXPECT_EQ(printPaper(profile), 9);
    // 13 is a number but not an offered paper, so it reads as 0 and not as the 9 stored before.
    profile.writeString(Profile::application(), QStringLiteral("Print Paper"), QStringLiteral("13"));
    EXPECT_EQ(printPaper(profile), 0);
}

// The field drops one trailing separator unless the path is only "/". For a drive the field holds
// "D:", and the start folder gets its separator back, "D:/", as the bare letter does not name the
// root.
TEST(FolderBrowser, TrailingSeparatorRules)
{
    struct Case {
        QString path;
        QString field;  // the chosen path as the field takes it
        QString start;  // the folder the browser starts at for that text
    };
    const QList<Case> cases{
        {QStringLiteral("/home/data/"), QStringLiteral("/home/data"), QStringLiteral("/home/data")},
        {QStringLiteral("/home/data"), QStringLiteral("/home/data"), QStringLiteral("/home/data")},
        {QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("D:/data/"), QStringLiteral("D:/data"), QStringLiteral("D:/data")},
        {QStringLiteral("D:/"), QStringLiteral("D:"), QStringLiteral("D:/")},
        {QStringLiteral("D:"), QStringLiteral("D:"), QStringLiteral("D:/")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(CFolderBrowser::fieldText(c.path), c.field);
        EXPECT_EQ(CFolderBrowser::startFolder(c.path), c.start);
    }
    // Browsing to a drive root and opening the browser again on the field's text starts at the root.
    EXPECT_EQ(CFolderBrowser::startFolder(CFolderBrowser::fieldText(QStringLiteral("D:/"))), QStringLiteral("D:/"));
}

// The first browser finds a queued path and answers OK; the second finds the queue empty, so it
// answers Cancel and its path stays empty.
TEST(FolderBrowser, DoModalAnswersOkWithThePathOrCancel)
{
    ui::ScopedScriptedUi scripted;
    scripted->queuePath(QStringLiteral("/srv/race"));
    CFolderBrowser chosen(QStringLiteral("/srv/"), nullptr);
    EXPECT_EQ(chosen.DoModal(), CFolderBrowser::IdOk);
    EXPECT_EQ(chosen.getPath(), QStringLiteral("/srv/race"));

    CFolderBrowser cancelled(QStringLiteral("/srv/"), nullptr);
    EXPECT_EQ(cancelled.DoModal(), CFolderBrowser::IdCancel);
    EXPECT_EQ(cancelled.getPath(), QString());
    // Both were given "/srv/" and open at "/srv", so the start folder rule applies to cancelled
    // choices as well.
    EXPECT_EQ(scripted->dialogFolders(), QStringList({QStringLiteral("/srv"), QStringLiteral("/srv")}));
}

}  // namespace
