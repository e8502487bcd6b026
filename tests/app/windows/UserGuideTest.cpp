/*
 * Checks the shipped HTML user guide against the source tree, without opening a window. Both tests
 * read the guide afresh through one helper. One test follows its picture links to files in the
 * help folder, the other searches its text for fixed phrases and table rows.
 */
#include "app/windows/MainDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kGuideFolder = QStringLiteral(PERTN_SOURCE_DIR "/app/resources/help/");

QString guideText()
{
    QFile guide(kGuideFolder + CMainDlg::helpFileName());
    // A guide that cannot be opened gives an empty string, so the failure shows up in the tests'
    // own checks.
    return guide.open(QIODevice::ReadOnly) ? QString::fromUtf8(guide.readAll()) : QString();
}

TEST(UserGuideTest, EveryPictureOfTheGuideIsBesideIt)
{
    const QString text = guideText();
    ASSERT_FALSE(text.isEmpty());
    // Matches only tags where src directly follows img and is double-quoted; capture 1 is the path
    // relative to the help folder.
    static const QRegularExpression picture(QStringLiteral(R"re(<img src="([^"]+)")re"));
    int pictures = 0;
    for (const QRegularExpressionMatch& m : picture.globalMatch(text)) {
        ++pictures;
        EXPECT_TRUE(QFileInfo(kGuideFolder + m.captured(1)).isFile()) << m.captured(1).toStdString();
    }
    // Without this floor, a guide in which the pattern matched nothing would pass, as the loop
    // would check no file.
    EXPECT_GE(pictures, 8);
}

TEST(UserGuideTest, TheGuideCoversEveryWindowCommandAndArchiverCode)
{
    const QString text = guideText();
    const char* const topics[] = {
        "ﾌｧｲﾙ出力(F)",
        "<kbd>Ctrl</kbd>+<kbd>Shift</kbd>",
        "印刷(R)",
        "馬情報の表示(I)",
        "ﾚｰｽ結果の表示(K)",
        "払い戻し(H)",
        "ﾊﾞｰｼﾞｮﾝﾁｪｯｸ(V)",
        "ﾊﾞｰｼﾞｮﾝ情報(A)...",
        "pertn report",
        "pertn publish",
        "pertn babasisu",
        "pertn extract",
        "pertn print",
        "pertn season",
        "成績集計(K)...",
        "中止(C)",
        "Sirusi.csv",
        "Unable to open hyperlink:",
        "Temp</code> フォルダを作って",
        "読み取り専用",
    };
    for (const char* topic : topics)
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    // Each code the archiver can give has its row.
    for (int code = 1; code <= 8; ++code)
        EXPECT_TRUE(text.contains(QStringLiteral("<tr><td>%1</td>").arg(code))) << code;
}

}  // namespace
