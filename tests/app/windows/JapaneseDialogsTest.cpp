/*
 * Opens the real Qt file dialog, folder chooser and message boxes and looks for English words left
 * among their Japanese texts. A modal call blocks its caller, so a test first arms a watcher with
 * watchNext, then opens the dialog; the watcher collects the visible texts, filters them down to
 * English words and rejects the dialog, which lets the call return. The test then expects result()
 * to be empty. A separate test checks the type, date and size texts of the file list directly.
 */
#include "app/windows/QtTranslations.h"

#include "platform/ui/FileListTexts.h"
#include "platform/ui/QtUserInterface.h"
#include "support/ModalDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the dialog shows in words: its title, labels, buttons, choices and every column of its
// lists but the names, which are the files' own.
QStringList shownTexts(const QWidget& dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // Visibility is asked relative to the dialog, so parts that are hidden inside it do not
        // count.
        if (label->isVisibleTo(&dialog))
            texts << label->text();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&dialog))
            texts << button->text();
    }
    for (const QComboBox* box : dialog.findChildren<QComboBox*>()) {
        // The folder box lists the folder's path.
        if (box->isVisibleTo(&dialog) && box->objectName() != QLatin1String("lookInCombo")) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
    }
    for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&dialog) || !view->model())
            continue;
        const QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            texts << model->headerData(column, Qt::Horizontal).toString();
            // The header is taken for every column, but the rows from column 1 on, since column 0
            // holds the file names.
            for (int row = 0; column > 0 && row < model->rowCount(view->rootIndex()); ++row)
                texts << model->index(row, column, view->rootIndex()).data().toString();
        }
    }
    return texts;
}

// Words of Latin letters but the units and the answer every Japanese dialog has.
QStringList englishWords(const QStringList& texts, const QStringList& names)
{
    // Two letters at least, so a single Latin letter, such as a mnemonic in a button's text, is
    // not reported.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList words;
    // Taken by value because the names are cut out of the copy. Without that, a name such as
    // DEN20261219.lzh would be reported as the words DEN and lzh.
    for (QString text : texts) {
        for (const QString& name : names)
            text.remove(name);
        for (const QRegularExpressionMatch& m : word.globalMatch(text)) {
            if (m.captured() != QLatin1String("OK") && m.captured() != QLatin1String("KB"))
                words << m.captured();
        }
    }
    return words;
}

class JapaneseDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded()) << "qt6-translations-l10n is not installed";
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Race")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Seiseki")));
        // Of the three files only the first matches the *.lzh filter, and the row counts the tests
        // wait for depend on this.
        for (const char* name : {"DEN20261219.lzh", "20261219.txt", "JRACDEN1.DAT"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }

    // The names a list shows as they are: the files, the folders and the sidebar's places.
    QStringList names() const
    {
        QStringList shown = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The home folder and the test's folder can appear under their own names, which may be
        // Latin and differ from one machine to the next.
        shown << QFileInfo(QDir::homePath()).fileName() << QFileInfo(folder.path()).fileName();
        // The filters' patterns are the files' extensions.
        shown << QStringLiteral("*.lzh") << QStringLiteral("*.*");
        return shown;
    }

    // Takes the words of the next dialog, once its folder's rows have been read in the background.
    template <typename Dialog> void watchNext(int rows)
    {
        // Shared between the fixture and the callback, which fills it later, while the dialog is
        // open. Each call makes a new list, so the words of an earlier dialog do not carry over.
        auto result = std::make_shared<QStringList>();
        watch = testing_support::whenModalShown<Dialog>([this, result, rows](Dialog* dialog) {
            // Decided at compile time: QMessageBox has no view mode, so this branch must not be
            // instantiated for it. The row count is therefore unused for message boxes.
            if constexpr (std::is_same_v<Dialog, QFileDialog>) {
                dialog->setViewMode(QFileDialog::Detail);
                auto* details = dialog->template findChild<QAbstractItemView*>(QStringLiteral("treeView"));
                // Waits while events are processed, since the rows arrive through the event loop.
                // Reading the columns too early would miss the texts of the rows.
                EXPECT_TRUE(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == rows; }));
            }
            *result = englishWords(shownTexts(*dialog), names());
            // Ends the modal call the test is blocked in; without it the test would hang there.
            dialog->reject();
        });
        m_result = result;
    }

    // Valid only after watchNext, which sets the pointer. It stays empty as well if the callback
    // never ran.
    QStringList result() const { return *m_result; }

    QtJapaneseTranslations texts;
    ui::QtUserInterface qtUi;
    QTemporaryDir folder;
    // Holds the timer of the current watcher; arming the next one replaces and deletes it.
    std::unique_ptr<QTimer> watch;
    std::shared_ptr<QStringList> m_result;
};

TEST_F(JapaneseDialogsTest, TheFileDialogHasNoEnglishWord)
{
    // The row count has to match exactly: the .txt and .DAT files are filtered out by the first
    // filter, *.lzh, while folders stay listed.
    watchNext<QFileDialog>(3);  // the two folders and the archive
    qtUi.openFileName(nullptr, QString(), folder.path(), QStringLiteral("圧縮ﾌｧｲﾙ (*.lzh);;全てのﾌｧｲﾙ (*.*)"));
    EXPECT_TRUE(result().isEmpty()) << result().join(u' ').toStdString();
}

TEST_F(JapaneseDialogsTest, TheFolderChooserHasNoEnglishWord)
{
    // Folders alone are listed here, so the three files do not count.
    watchNext<QFileDialog>(2);
    qtUi.browseFolder(nullptr, QStringLiteral("ﾃﾞｨﾚｸﾄﾘの選択"), folder.path());
    EXPECT_TRUE(result().isEmpty()) << result().join(u' ').toStdString();
}

TEST_F(JapaneseDialogsTest, EveryMessageBoxHasNoEnglishWord)
{
    // Four button sets with four icons make 16 boxes, each with a watcher of its own, because a
    // watcher serves one dialog.
    for (const ui::Buttons buttons :
         {ui::Buttons::Ok, ui::Buttons::OkCancel, ui::Buttons::YesNo, ui::Buttons::YesNoCancel}) {
        for (const ui::Icon icon : {ui::Icon::Information, ui::Icon::Warning, ui::Icon::Critical, ui::Icon::Question}) {
            watchNext<QMessageBox>(0);
            qtUi.messageBox(nullptr, QStringLiteral("指定されたﾌｫﾙﾀﾞが存在しません。"), QStringLiteral("ぺるたん"),
                            buttons, icon);
            EXPECT_TRUE(result().isEmpty()) << result().join(u' ').toStdString();
        }
    }
}

// The list's own texts, whatever the system's locale.
TEST(FileListTexts, TypesDatesAndSizesInJapanese)
{
    // A file's type is the name of the filter that fits its extension, without the pattern in
    // brackets. Upper case fits too: .LZH gets the same name as .lzh. The catch-all *.* lends its
    // name to no file: .DAT becomes "DAT ﾌｧｲﾙ", and a file without an extension plain "ﾌｧｲﾙ".
    const ui::FileListTexts list(
        {QStringLiteral("圧縮ﾌｧｲﾙ (*.lzh)"), QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)"), QStringLiteral("全てのﾌｧｲﾙ (*.*)")});
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString type;
    } files[] = {
        {"DEN20261219.lzh", QStringLiteral("圧縮ﾌｧｲﾙ")},
        {"SEI20261219.LZH", QStringLiteral("圧縮ﾌｧｲﾙ")},
        {"20261219.txt", QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ")},
        {"JRACDEN1.DAT", QStringLiteral("DAT ﾌｧｲﾙ")},
        {"README", QStringLiteral("ﾌｧｲﾙ")},
    };
    for (const auto& f : files) {
        QFile file(dir.filePath(QLatin1String(f.name)));
        // Opening for writing creates the file, so that the type is asked of files that exist;
        // they stay empty.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_EQ(list.typeName(QFileInfo(file.fileName())), f.type) << f.name;
    }
    EXPECT_EQ(list.typeName(QFileInfo(dir.path())), QStringLiteral("ﾌｫﾙﾀﾞ"));
    // The seconds are dropped: 13:25:04 is shown as 13:25, with month and day padded to two
    // digits.
    EXPECT_EQ(ui::FileListTexts::dateText(QDateTime(QDate(2027, 1, 3), QTime(13, 25, 4))),
              QStringLiteral("2027/01/03 13:25"));
    // Sizes are in units of 1024 bytes and a single byte still counts as 1 KB. 136192 / 1024 is
    // exactly 133, and 5 MB gives 5120, shown with a comma between the thousands and not turned
    // into a larger unit.
    EXPECT_EQ(ui::FileListTexts::sizeText(1), QStringLiteral("1 KB"));
    EXPECT_EQ(ui::FileListTexts::sizeText(136192), QStringLiteral("133 KB"));
    EXPECT_EQ(ui::FileListTexts::sizeText(5 * 1024 * 1024), QStringLiteral("5,120 KB"));
}

}  // namespace
