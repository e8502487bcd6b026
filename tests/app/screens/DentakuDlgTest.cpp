/*
 * Tests the calculator window CDentakuDlg, which turns course, date, track, distance, time and
 * weight into a figure using a standard time and a track index. The fixture loads two small tables
 * from bytes in memory, so the expected figures can be worked out by hand. The dialog reads them
 * when a calculation runs, so a test may register an index after the dialog exists. A run ends
 * either in a figure in the result field or in a message, with the focus moved to the control that
 * needs correcting.
 */
#include "app/screens/DentakuDlg.h"
#include "app/screens/FocusCues.h"

#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "app/screens/DatePickButton.h"
#include "app/shell/RaceApp.h"
#include "app/windows/MainDlg.h"
#include "platform/clock/Clock.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Standard times: 東京 (code 5) turf 1100 m 1:08.0, 2000 m 2:02.0, 2500 m 2:33.0, dirt 2000 m 2:05.0;
// 中山 (code 6) turf 2000 m 2:01.0.
const QByteArray kKijyunTime = "TURF,札幌,函館,福島,新潟,東京,中山\r\n"
                               "1100,,,,,1080\r\n"
                               "2000,,,,,2020,2010\r\n"
                               "2500,,,,,2330\r\n"
                               "DART\r\n"
                               "2000,,,,,2050\r\n"
                               "END\r\n";
// Track indexes of 12 June 2004: 東京 turf 0, dirt -5; 札幌 turf 3. Nothing for 中山.
const QByteArray kBabaSisu = "04061205,0,-5\r\n"
                             "04061201,3,*\r\n"
                             "END\r\n";

class DentakuDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        QBuffer kijyunTimeBytes;
        kijyunTimeBytes.setData(kKijyunTime);
        ASSERT_TRUE(kijyunTimeBytes.open(QIODevice::ReadOnly));
        ASSERT_TRUE(kijyunTime.load(kijyunTimeBytes));
        QBuffer babaSisuBytes;
        babaSisuBytes.setData(kBabaSisu);
        ASSERT_TRUE(babaSisuBytes.open(QIODevice::ReadOnly));
        babaSisu.load(babaSisuBytes);

        // The dialog works with the fixture's own tables: later tests change babaSisu after this
        // point and expect the next calculation to use the change.
        dialog = std::make_unique<CDentakuDlg>(FigureTables{kijyunTime, babaSisu});
        dialog->show();
        dialog->activateWindow();
        // The focus is part of what the tests check, and it is reported only while the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <typename T> T* control(int id) const { return findControl<T>(*dialog, id); }
    QLineEdit* edit(int id) const { return control<QLineEdit>(id); }
    QComboBox* list(int id) const { return control<QComboBox>(id); }

    // Clicks "計算(&A)" with the focus elsewhere; the message shown (empty when none) and
    // the name of the control with the focus afterwards.
    std::pair<QString, QString> compute()
    {
        // Putting the focus on another control first means that its place afterwards comes from
        // this click or from the dialog's handling of a failed check.
        control<QPushButton>(CDentakuDlg::IdCancel)->setFocus();
        // Messages pile up in the script over a whole test, so a new one is recognised by
        // comparing the count before and after the click. At most one may be added for each run.
        const qsizetype shown = ui->messages().size();
        QTest::mouseClick(control<QPushButton>(CDentakuDlg::IdOk), Qt::LeftButton);
        QString text;
        if (ui->messages().size() > shown) {
            EXPECT_EQ(ui->messages().size(), shown + 1);
            const ui::ScriptedUserInterface::Shown& message = ui->messages().back();
            EXPECT_EQ(message.buttons, ui::Buttons::Ok);
            EXPECT_EQ(message.icon, ui::Icon::None);
            text = message.text;
        }
        const QWidget* focus = QApplication::focusWidget();
        return {text, focus ? focus->objectName() : QString()};
    }

    Clock::FixedToday today{QDate(2004, 6, 12)};
    CKijyunTime kijyunTime;
    CBabaSisu babaSisu;
    ui::ScopedScriptedUi ui;
    // Declared last and so destroyed first, while the tables and the scripted messages it uses
    // still exist.
    std::unique_ptr<CDentakuDlg> dialog;
};

// Fixes the texts, order, limits and starting values of the controls. The other tests start from
// these defaults, as in the run that gives 86.
TEST_F(DentakuDlgTest, ControlsAndDefaults)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("電卓"));
    EXPECT_EQ(dialog->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(dialog->font().pointSize(), 9);

    QStringList courses;
    for (int i = 0; i < list(CDentakuDlg::IdJyo)->count(); ++i)
        courses << list(CDentakuDlg::IdJyo)->itemText(i);
    EXPECT_EQ(courses, (QStringList{"東京", "中山", "京都", "阪神", "札幌", "函館", "福島", "新潟", "中京", "小倉"}));
    EXPECT_EQ(list(CDentakuDlg::IdJyo)->currentText(), QStringLiteral("東京"));
    EXPECT_EQ(list(CDentakuDlg::IdBaba)->count(), 2);
    EXPECT_EQ(list(CDentakuDlg::IdBaba)->itemText(1), QStringLiteral("ﾀﾞｰﾄ"));
    EXPECT_EQ(list(CDentakuDlg::IdBaba)->currentText(), QStringLiteral("芝"));

    // The weight may have four characters, enough for a decimal such as 55.5. The distance has
    // two, because the label beside it supplies the 00 of the metres.
    const struct {
        int id;
        const char* text;
        int maxLength;
    } edits[] = {{CDentakuDlg::IdKyori, "20", 2}, {CDentakuDlg::IdTime, "2012", 4}, {CDentakuDlg::IdKinryo, "55", 4}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.id);
        ASSERT_NE(edit(e.id), nullptr);
        EXPECT_EQ(edit(e.id)->text(), QString::fromLatin1(e.text));
        EXPECT_EQ(edit(e.id)->maxLength(), e.maxLength);
        EXPECT_FALSE(edit(e.id)->isReadOnly());
    }
    EXPECT_TRUE(edit(CDentakuDlg::IdSisu)->text().isEmpty());
    EXPECT_TRUE(edit(CDentakuDlg::IdSisu)->isReadOnly());

    EXPECT_EQ(control<QPushButton>(CDentakuDlg::IdOk)->text(), QStringLiteral("計算(&A)"));
    EXPECT_TRUE(control<QPushButton>(CDentakuDlg::IdOk)->isDefault());
    EXPECT_EQ(control<QPushButton>(CDentakuDlg::IdCancel)->text(), QStringLiteral("終了(&E)"));
    EXPECT_EQ(control<CDatePickButton>(CDentakuDlg::IdDate), dialog->dateButton());
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("2004年 06月 12日"));

    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"競馬場", "日付", "馬場", "距離", "00m", "ﾀｲﾑ", "(2分1秒2 → 2012)", "斤量", "Kg", "指数"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;

    // Each control found by its id under its role name.
    const struct {
        int id;
        const char* name;
    } roles[] = {
        {CDentakuDlg::IdOk, "computeButton"}, {CDentakuDlg::IdCancel, "closeButton"},
        {CDentakuDlg::IdJyo, "jyoCombo"},     {CDentakuDlg::IdDate, "dateButton"},
        {CDentakuDlg::IdBaba, "babaCombo"},   {CDentakuDlg::IdKyori, "kyoriEdit"},
        {CDentakuDlg::IdTime, "timeEdit"},    {CDentakuDlg::IdKinryo, "kinryoEdit"},
        {CDentakuDlg::IdSisu, "sisuEdit"},
    };
    // compute reports the focused control by its object name, so the tables of expected results
    // depend on these names.
    for (const auto& r : roles) {
        ASSERT_NE(control<QWidget>(r.id), nullptr) << r.name;
        EXPECT_EQ(control<QWidget>(r.id)->objectName(), QString::fromLatin1(r.name));
    }
}

TEST_F(DentakuDlgTest, TheDefaultsGiveTheFigureOfTheRun)
{
    // 0.8 x (1220 - 1212) + 80 + 0.5 = 86.9
    EXPECT_EQ(compute(), std::make_pair(QString(), QStringLiteral("computeButton")));  // the clicked button keeps it
    // The standard 2:02.0 is 1220 tenths and the entered 2012, or 2:01.2, is 1212. The 55 kg and
    // the turf index of 0 add nothing, and the 86.9 is cut to 86, not rounded.
    EXPECT_EQ(edit(CDentakuDlg::IdSisu)->text(), QStringLiteral("86"));
    EXPECT_EQ(edit(CDentakuDlg::IdKyori)->text(), QStringLiteral("20"));

    // Enter presses the default button; the window stays open for the next run.
    edit(CDentakuDlg::IdTime)->setText(QStringLiteral("2002"));
    // Return is sent to the field, not to the button, so the key has to reach the default button
    // through the dialog. The new time, 2:00.2, is 1202 tenths.
    edit(CDentakuDlg::IdTime)->setFocus();
    QTest::keyClick(edit(CDentakuDlg::IdTime), Qt::Key_Return);
    EXPECT_EQ(edit(CDentakuDlg::IdSisu)->text(), QStringLiteral("94"));  // 0.8 x 18 + 80.5 = 94.9
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(DentakuDlgTest, EachRunOrTheMessageOfItsFirstFailingCheck)
{
    // The rows with several faulty inputs fix the order of the checks: distance before time, time
    // before weight, and track index before standard time. The accepted weights run from 45.0 to
    // 74.0 with both ends included. The weight term is subtracted, so 55.5 kg gives 86.9 + 1 =
    // 87.9 and shows 87. A negative figure is cut toward zero as well: -1947.5 shows as -1947.
    const struct {
        const char* jyo;
        const char* baba;
        const char* kyori;
        const char* time;
        const char* kinryo;
        const char* message;  // empty when the figure is computed
        const char* result;  // the figure, or the control given the focus
    } cases[] = {
        {"東京", "芝", "20", "2012", "55", "", "86"},
        {"東京", "芝", "", "2012", "55", "距離を入力してください。", "kyoriEdit"},
        {"東京", "芝", "5", "", "", "距離が不正です。", "kyoriEdit"},  // 500 m: before the empty time
        {"東京", "芝", "37", "2012", "55", "距離が不正です。", "kyoriEdit"},  // 3700 m
        {"東京", "芝", " ", "2012", "55", "距離が不正です。", "kyoriEdit"},  // not empty: 0 m
        {"東京", "芝", "11", "1075", "55", "", "88"},  // 1.5 x 5 + 80.5
        {"東京", "芝", "12", "1100", "55", "基準タイムが設定されていません。\n競馬場・馬場・距離を確認してください。",
         "jyoCombo"},
        {"東京", "芝", "25", "2310", "55", "", "92"},  // 0.6 x 20 + 80.5
        {"東京", "芝", "20", "", "", "タイムを入力してください。", "timeEdit"},
        {"東京", "芝", "20", "575", "55", "", "-1947"},  // 3755 tenths: 0.8 x -2535 + 80.5
        {"東京", "芝", "20", "2a12", "55", "", "94"},  // seconds "a1" count as 0: 1202
        {"東京", "芝", "20", "2012", "", "斤量を入力してください。", "kinryoEdit"},
        {"東京", "芝", "20", "2012", "55.5", "", "87"},  // 55.5 kg: weight term -1
        {"東京", "芝", "20", "2012", "55.", "", "86"},
        {"東京", "芝", "20", "2012", "5.5", "斤量が不正です。", "kinryoEdit"},
        {"東京", "芝", "20", "2012", "555.", "斤量が不正です。", "kinryoEdit"},
        {"東京", "芝", "20", "2012", "74", "", "124"},  // 74.0 kg: weight term -38
        {"東京", "芝", "20", "2012", "74.1", "斤量が不正です。", "kinryoEdit"},
        {"東京", "芝", "20", "2012", "45", "", "66"},  // 45.0 kg: weight term 20
        {"東京", "芝", "20", "2012", "44.9", "斤量が不正です。", "kinryoEdit"},
        {"東京", "芝", "20", "2012", "abc", "斤量が不正です。", "kinryoEdit"},
        {"東京", "ﾀﾞｰﾄ", "20", "2012", "55", "", "105"},  // 0.8 x 38 + 80.5 - 5
        {"札幌", "芝", "20", "2012", "55", "基準タイムが設定されていません。\n競馬場・馬場・距離を確認してください。",
         "jyoCombo"},
        // 中山 has a standard time but no track index: the track index is tested first.
        {"中山", "芝", "20", "2012", "55", "馬場指数が設定されていません。\n競馬場および日付を確認してください。",
         "jyoCombo"},
        {"中山", "芝", "12", "2012", "55", "馬場指数が設定されていません。\n競馬場および日付を確認してください。",
         "jyoCombo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jyo << " " << c.baba << " " << c.kyori << " " << c.time << " "
                                        << c.kinryo);
        list(CDentakuDlg::IdJyo)->setCurrentText(QString::fromUtf8(c.jyo));
        list(CDentakuDlg::IdBaba)->setCurrentText(QString::fromUtf8(c.baba));
        edit(CDentakuDlg::IdKyori)->setText(QString::fromUtf8(c.kyori));
        edit(CDentakuDlg::IdTime)->setText(QString::fromUtf8(c.time));
        edit(CDentakuDlg::IdKinryo)->setText(QString::fromUtf8(c.kinryo));
        // A marker that no calculation can produce. It shows afterwards whether the result field
        // was written or left alone.
        edit(CDentakuDlg::IdSisu)->setText(QStringLiteral("before"));
        const auto [message, focus] = compute();
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        // An empty expected message means the run must give a figure, and c.result is then that
        // figure; otherwise it names the control that must have the focus.
        if (*c.message) {
            EXPECT_EQ(focus, QString::fromUtf8(c.result));
            EXPECT_EQ(edit(CDentakuDlg::IdSisu)->text(), QStringLiteral("before"));  // untouched
        } else {
            EXPECT_EQ(edit(CDentakuDlg::IdSisu)->text(), QString::fromUtf8(c.result));
        }
        // The weight must stay as typed: "55." is accepted, for instance, but not rewritten as 55.
        EXPECT_EQ(edit(CDentakuDlg::IdKinryo)->text(), QString::fromUtf8(c.kinryo));
    }
}

TEST_F(DentakuDlgTest, TheDateOfTheButtonChoosesTheTrackIndex)
{
    // The month and day are zero-based, so 5 and 12 mean 13 June.
    dialog->dateButton()->onDateChosen(2004, 5, 12);  // 13 June: nothing registered, though the standard time exists
    EXPECT_EQ(compute(), std::make_pair(loadString(118), QStringLiteral("jyoCombo")));
    EXPECT_TRUE(edit(CDentakuDlg::IdSisu)->text().isEmpty());

    // The arguments are the date as yymmdd, the course code, the turf index and the dirt index.
    // Registered while the dialog is open, the entry must be found by the next calculation without
    // anything being reloaded.
    babaSisu.SetBabaSisu(QStringLiteral("040613"), QStringLiteral("05"), QStringLiteral("-12"), QStringLiteral("*"));
    EXPECT_EQ(compute().first, QString());
    EXPECT_EQ(edit(CDentakuDlg::IdSisu)->text(), QStringLiteral("74"));  // 86.9 - 12
}

// From the keyboard alone: Tab to the date button, Space opens its calendar, the arrows move
// the day and Enter takes it, and Enter in a field gives the figure with that day's track index.
TEST_F(DentakuDlgTest, TheCalendarAndACalculationFromTheKeyboard)
{
    babaSisu.SetBabaSisu(QStringLiteral("040613"), QStringLiteral("05"), QStringLiteral("-12"), QStringLiteral("*"));
    list(CDentakuDlg::IdJyo)->setFocus();
    // The key goes to whichever widget has the focus at that moment, as from a real keyboard, so
    // the tab order itself is under test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->dateButton());
    QTest::keyClick(dialog->dateButton(), Qt::Key_Space);
    QWidget* calendar = QApplication::activePopupWidget();
    ASSERT_NE(calendar, nullptr);
    QTest::keyClick(calendar, Qt::Key_Right);  // 12 to 13 June 2004
    QTest::keyClick(calendar, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("2004年 ６月 13日"));
    // The keys below are sent to the focus widget, which is null while no window is active, so the
    // dialog must have become active again after the calendar closed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Tab on to the distance; Enter there presses the default button 計算(&A).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Two Tabs are needed because one control lies between the date button and the distance.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit(CDentakuDlg::IdKyori));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(edit(CDentakuDlg::IdSisu)->text(), QStringLiteral("74"));  // 86.9 - 12
    EXPECT_TRUE(ui->messages().isEmpty())
        << (ui->messages().isEmpty() ? std::string() : ui->messages().back().text.toStdString());
}

// The control as it is painted now, the focus frame included.
QImage painted(QWidget& control)
{
    // Pending events are handled first, so that a focus change or repaint still waiting is
    // included in the picture.
    QApplication::processEvents();
    return control.grab().toImage();
}

TEST_F(DentakuDlgTest, TheFocusShowsOnTheListTheMessageLeavesItOn)
{
    // Kept for the whole test, so that the pictures before and after are taken under the same
    // conditions.
    const FocusCues cues;
    QComboBox* jyo = list(CDentakuDlg::IdJyo);
    // The picture must be taken before compute runs, because the missing standard time sends the
    // focus to this list.
    const QImage unfocused = painted(*jyo);
    // 1200 m has a track index at 東京 but no standard time, so this run ends in the message that
    // points to the course list. The list's choice is not changed, which leaves the focus as the
    // expected difference between the two pictures.
    edit(CDentakuDlg::IdKyori)->setText(QStringLiteral("12"));
    edit(CDentakuDlg::IdTime)->setText(QStringLiteral("1100"));
    edit(CDentakuDlg::IdKinryo)->setText(QStringLiteral("55"));
    const auto [message, focus] = compute();  // no standard time: the focus goes to 競馬場
    ASSERT_FALSE(message.isEmpty());
    ASSERT_EQ(focus, jyo->objectName());
    EXPECT_NE(painted(*jyo), unfocused);
}

TEST_F(DentakuDlgTest, EveryFocusableControlShowsItsFocus)
{
    const FocusCues cues;
    QList<QWidget*> focusable;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // Picks out the buttons, lists and edits; labels and the inner parts of other widgets are
        // left out. The condition below then drops what cannot take the focus or is hidden.
        const bool control = qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child)
            || qobject_cast<QLineEdit*>(child);
        if (control && child->focusPolicy() != Qt::NoFocus && child->isVisible())
            focusable << child;
    }
    // Without a lower limit, a selection that found nothing would skip the loop and let the test
    // pass.
    ASSERT_GE(focusable.size(), 8);  // the lists, the edits, the date button and the two buttons
    for (QWidget* control : focusable) {
        SCOPED_TRACE(control->objectName().toStdString());
        // The focus has to leave the control before its unfocused picture is taken. The first
        // control uses the last one as its counterpart and the others use the first, so the two
        // are always different.
        QWidget* other = focusable.front() == control ? focusable.back() : focusable.front();
        other->setFocus();
        const QImage unfocused = painted(*control);
        control->setFocus();
        // Were the focus not taken, the two pictures would say nothing about how it is drawn, so
        // this is made certain first.
        ASSERT_TRUE(control->hasFocus());
        EXPECT_NE(painted(*control), unfocused);
    }
}

TEST_F(DentakuDlgTest, TheMainWindowRunsItModally)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The application gets a profile inside the temporary folder, so the test does not depend on
    // settings stored elsewhere.
    Profile profile(dir.filePath(QStringLiteral("profile.ini")));
    CRaceApp app(profile);
    CMainDlg mainDlg(app);
    QString shown;
    // Queued before the command, because onCommand does not return while the window is open. The
    // timer fires inside the modal window's event loop and closes it from there.
    QTimer::singleShot(0, [&] {
        // The fixture's own calculator is open too, but it was opened with show and is not modal,
        // so this finds the one the main window started.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* calculator = qobject_cast<CDentakuDlg*>(modal)) {
            shown = calculator->windowTitle();
            QTest::mouseClick(findControl<QPushButton>(*calculator, CDentakuDlg::IdCancel), Qt::LeftButton);
        } else if (modal) {
            // Any other modal window is closed as well. The test then fails on the empty title
            // below instead of waiting forever.
            modal->close();
        }
    });
    mainDlg.onCommand(CMainDlg::IdDentaku);
    EXPECT_EQ(shown, QStringLiteral("電卓"));
    EXPECT_TRUE(ui->messages().isEmpty());
}

}  // namespace
