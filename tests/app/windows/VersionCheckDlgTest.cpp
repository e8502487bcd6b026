/*
 * Shows the version window with the messages that the real comparison makes from various version
 * texts, and measures the laid-out widgets. For each text a new dialog gets its link and message
 * before it is shown, and its geometry is read only once it is exposed.
 */
#include "app/windows/VersionCheckDlg.h"

#include "app/screens/ControlId.h"
#include "app/screens/LinkStatic.h"
#include "app/windows/ProductSettings.h"
#include "app/windows/VersionCheck.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// True when the widget lies wholly inside its window's client area.
bool insideWindow(const QWidget& widget)
{
    // Mapping the widget's origin to the window makes the check hold at whatever depth the widget
    // is nested.
    return widget.window()->rect().contains(QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()));
}

TEST(VersionCheckDlgTest, TheWholeMessageShowsForEveryVersionText)
{
    const VersionCheck check(ProductSettings{}, nullptr);
    // Trailing line breaks make the message taller and the long note makes it wider; 2.27 equals
    // the current version and so brings the other message.
    const char* const versions[] = {"2.28",          "2.28\n", "2.28\r\n",
                                    "2.28\n\n\n",    "2.27",   "2.28 (2005年1月15日 公開 修正版: 払い戻しの表示と印刷)",
                                    "2.28\nnotes\n", "3"};
    for (const char* version : versions) {
        SCOPED_TRACE(version);
        const auto outcome = check.compare(QStringLiteral("2.27"), QString::fromUtf8(version));
        CVersionCheckDlg dialog;
        dialog.SetURL(outcome.url);
        dialog.SetMessage(outcome.message);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        const QLabel* message = dialog.messageLabel();
        // The empty rectangle and the absence of a wrap flag give the text's natural size, broken
        // only at its own line breaks, to compare with the room the label has.
        const QRect needed = message->fontMetrics().boundingRect(QRect(), static_cast<int>(message->alignment()),
                                                                 message->text());
        EXPECT_GE(message->contentsRect().height(), needed.height());
        EXPECT_GE(message->contentsRect().width(), needed.width());
        EXPECT_TRUE(insideWindow(*message));

        // The link and the button keep clear of the message, inside the window.
        const auto* ok = findControl<QPushButton>(dialog, CVersionCheckDlg::IdOk);
        ASSERT_NE(ok, nullptr);
        for (const QWidget* below : {static_cast<const QWidget*>(dialog.link()), static_cast<const QWidget*>(ok)}) {
            EXPECT_GE(below->y(), message->geometry().bottom());
            EXPECT_TRUE(insideWindow(*below));
        }
    }
}

}  // namespace
