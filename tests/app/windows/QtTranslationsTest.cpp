/*
 * Checks that Qt's own dialogs appear in Japanese once the translations are loaded, by opening a
 * real question box and a real file dialog through the Qt user interface and reading their texts
 * while they are shown. The file dialog's detail columns are also measured against their titles
 * and contents.
 */
#include "app/windows/QtTranslations.h"

#include "platform/ui/QtUserInterface.h"
#include "support/ModalDialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

QStringList buttonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // Only push buttons count; a file dialog or box may hold tool buttons too, whose texts
        // would spoil the comparison.
        if (qobject_cast<const QPushButton*>(button))
            texts << button->text();
    }
    return texts;
}

class QtTranslationsTest : public testing::Test {
protected:
    // Without the translation files each text would stay English, so the test stops here with the
    // likely cause.
    void SetUp() override { ASSERT_TRUE(texts.loaded()) << "qt6-translations-l10n is not installed"; }

    // Lives as long as the fixture, so the translations are in place before a dialog is built.
    QtJapaneseTranslations texts;
    ui::QtUserInterface qtUi;
};

TEST_F(QtTranslationsTest, QuestionsAnswerInJapanese)
{
    QStringList shown;
    const auto watch = testing_support::whenModalShown<QMessageBox>([&](QMessageBox* box) {
        shown = buttonTexts(*box);
        // The texts are collected first, as the click closes the box. The standard button is used,
        // so finding it does not depend on its translated text.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(qtUi.messageBox(nullptr, QStringLiteral("よろしいですか？"), QStringLiteral("ぺるたん"),
                              ui::Buttons::YesNo, ui::Icon::Question),
              ui::Answer::No);
    ASSERT_EQ(shown.size(), 2);
    // Searches for a part of the text, because a button may also carry a shortcut mark such as
    // "(&Y)".
    EXPECT_TRUE(shown.filter(QStringLiteral("はい")).size() == 1) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.filter(QStringLiteral("いいえ")).size() == 1) << shown.join(u',').toStdString();
}

TEST_F(QtTranslationsTest, TheFileDialogIsJapaneseWithColumnsFittingTheirContents)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("SE20040612.lzh")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString lookIn;
    QStringList buttons;
    QStringList headers;
    bool fitting = false;
    const auto watch = testing_support::whenModalShown<QFileDialog>([&](QFileDialog* dialog) {
        lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        buttons = buttonTexts(*dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")));
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        dialog->setViewMode(QFileDialog::Detail);
        // The folder is read in the background; the columns follow once its entry is there.
        fitting = QTest::qWaitFor([&] {
            // With no entry there is no content to measure, and the columns would seem to fit too
            // early.
            if (details->model()->rowCount(details->rootIndex()) == 0)
                return false;
            const QHeaderView* header = details->header();
            // Starts at 1: the name column is left out of the width check.
            for (int column = 1; column < header->count(); ++column) {
                const QString title = details->model()->headerData(column, Qt::Horizontal).toString();
                // A column fits only if both its title and its widest measured entry do; one that
                // is too narrow keeps the wait going.
                if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(title)
                    || header->sectionSize(column)
                        < static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(column))
                    return false;
            }
            return true;
        });
        for (int column = 0; column < details->header()->count(); ++column)
            headers << details->model()->headerData(column, Qt::Horizontal).toString();
        dialog->reject();
    });
    EXPECT_TRUE(
        qtUi.openFileName(nullptr, QStringLiteral("ファイルを開く"), folder.path(), QStringLiteral("*.lzh")).isEmpty());
    // Comparing against the English text leaves the exact Japanese wording to Qt; the next check
    // rules out an empty label.
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
    EXPECT_FALSE(lookIn.isEmpty());
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(u',').toStdString();
    EXPECT_FALSE(headers.contains(QStringLiteral("Name"))) << headers.join(u',').toStdString();
    EXPECT_TRUE(fitting);
}

}  // namespace
