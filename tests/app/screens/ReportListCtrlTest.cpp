/*
 * Puts a CReportListCtrl on the screen and checks its painting, selection, sorted insertion and
 * column widths. Colours are read from a grabbed picture of the viewport, so they cover what is
 * painted and not just what the static colour functions answer. The fixture gives every test its
 * own list with three columns; the colour rules under test belong to the first two, and the third
 * is used to see the selection colour. Focus matters throughout: gaining it can select a row, and
 * losing it can hide the selection, so the tests set focus and selection in a deliberate order.
 */
#include "app/screens/ReportListCtrl.h"
#include "support/ListColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The colour in the middle of a cell, a few pixels in from its left edge (left of any text).
QColor cellColour(CReportListCtrl& list, int row, int column)
{
    // grab() paints the viewport afresh, so the colours reflect the present state without waiting
    // for a paint event. The cell's rectangle is in viewport coordinates, which match the
    // picture's pixels at a device pixel ratio of 1.
    const QImage image = list.viewport()->grab().toImage();
    const QRect rect = list.visualRect(list.model()->index(row, column));
    return image.pixelColor(rect.left() + 3, rect.center().y());
}

class ReportListCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        list.resize(600, 300);
        // The second list holds the column shares in percent, here adding up to 100. The width
        // tests below rely on these numbers and on the 600 pixels above.
        list.setColumns({QStringLiteral("枠"), QStringLiteral("前走"), QStringLiteral("馬名")}, {10, 20, 70});
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    CReportListCtrl list;
};

TEST_F(ReportListCtrlTest, BracketColoursOfTheFirstColumn)
{
    // A bracket label is two blanks and a digit from 1 to 8. The rows added after these, one with
    // a single blank and one with a 9, must keep the plain row background.
    const struct {
        const char* label;
        QColor colour;
    } cases[] = {
        {"  1", QColor(255, 255, 255)}, {"  2", QColor(0, 0, 0)},     {"  3", QColor(255, 0, 0)},
        {"  4", QColor(0, 0, 255)},     {"  5", QColor(255, 255, 0)}, {"  6", QColor(0, 128, 0)},
        {"  7", QColor(255, 160, 122)}, {"  8", QColor(255, 0, 255)},
    };
    for (int i = 0; i < 8; ++i)
        list.insertItem(i, QString::fromLatin1(cases[i].label));
    list.insertItem(8, QStringLiteral(" 1"));
    list.insertItem(9, QStringLiteral("  9"));
    list.setFocus();
    // Has to follow setFocus(): gaining the focus with nothing selected selects the top row, whose
    // selection colour could then cover the colour under test.
    list.clearSelection();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cellColour(list, i, 0), cases[i].colour) << cases[i].label;
    EXPECT_EQ(cellColour(list, 8, 0), list.rowBackground());
    EXPECT_EQ(cellColour(list, 9, 0), list.rowBackground());
    EXPECT_FALSE(CReportListCtrl::bracketColourOf(QStringLiteral("1")));
    EXPECT_TRUE(CReportListCtrl::bracketColourOf(QStringLiteral("  4"))->whiteText);
}

TEST_F(ReportListCtrlTest, FigureBandsByTheNumberBeforeTheFirstBlank)
{
    // The cases sit on the edges of the bands: 79 has none, 80 starts the first, 99 has its own,
    // 100 and 199 share the third and 200 is outside again. A letter after the digits is ignored,
    // so 85D counts as 85, but a leading blank leaves no number, so " 85" has no band.
    const struct {
        const char* text;
        std::optional<QColor> band;
    } cases[] = {
        {"85 |休", QColor(144, 238, 144)},
        {"85D", QColor(144, 238, 144)},
        {"80 ", QColor(144, 238, 144)},
        {"99 ", QColor(135, 206, 250)},
        {"100", QColor(255, 182, 193)},
        {"199D|休", QColor(255, 182, 193)},
        {"79 ", std::nullopt},
        {"200", std::nullopt},
        {" － ", std::nullopt},
        {" 85", std::nullopt},
        {"取消", std::nullopt},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CReportListCtrl::figureBandOf(QString::fromUtf8(c.text)), c.band);
        list.insertItem(row, QStringLiteral("  1"));
        list.setItemText(row, 1, QString::fromUtf8(c.text));
        ++row;
    }
    list.clearSelection();
    // Row r was inserted for case r, so one index serves both. A case without a band must show the
    // row background.
    for (int r = 0; r < row; ++r)
        EXPECT_EQ(cellColour(list, r, 1), cases[r].band.value_or(list.rowBackground())) << cases[r].text;
}

TEST_F(ReportListCtrlTest, SelectionColoursWithAndWithoutFocus)
{
    list.insertItem(0, QStringLiteral("x"));
    list.insertItem(1, QStringLiteral("y"));
    list.setFocus();
    list.selectRow(1);
    QApplication::processEvents();
    // Column 2 is sampled because bracket and figure colours belong to columns 0 and 1 and would
    // hide the selection colour.
    EXPECT_EQ(cellColour(list, 1, 2), QColor(224, 255, 255));
    EXPECT_EQ(cellColour(list, 0, 2), list.rowBackground());

    list.clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(cellColour(list, 1, 2), list.rowBackground());  // hidden without the focus
    list.setAlwaysShowSelection(true);
    EXPECT_EQ(cellColour(list, 1, 2), list.palette().color(QPalette::Button));
}

TEST_F(ReportListCtrlTest, FocusOnAListWithoutSelectionSelectsTheTopRow)
{
    // Another window takes the focus first, so that the list can gain it anew.
    QWidget other;
    other.show();
    other.setFocus();
    list.setFocus();  // an empty list: nothing happens
    EXPECT_EQ(list.getFirstSelected(), -1);
    list.insertItem(0, QStringLiteral("a"));
    list.insertItem(1, QStringLiteral("b"));
    list.clearSelection();
    list.clearFocus();
    // The event is sent straight to the list, so the result does not depend on the window system
    // granting the focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&list, &in);
    EXPECT_EQ(list.getSelectedRows(), QList<int>{0});
}

TEST_F(ReportListCtrlTest, ASortedListPlacesEachRowByItsLabel)
{
    list.setSortAscending(true);
    const struct {
        // The asked position is ignored in favour of the label's. With " ", 2003.12.27 and
        // 2004.06.12 in place, 2004.03.20 lands at 2. The second " " lands at 1, behind its equal,
        // so equal labels keep their order of insertion.
        int asked;
        const char* label;
        int placed;
    } inserts[] = {
        {0, "2004.06.12", 0}, {1, "2003.12.27", 0}, {2, " ", 0}, {3, "2004.03.20", 2}, {4, " ", 1},
    };
    for (const auto& i : inserts) {
        const int row = list.insertItem(i.asked, QString::fromLatin1(i.label));
        EXPECT_EQ(row, i.placed) << i.label;
        list.setItemText(row, 1, QString::fromLatin1(i.label));  // the row returned is the row inserted
    }
    QStringList labels;
    for (int r = 0; r < list.getItemCount(); ++r) {
        labels << list.getItemText(r, 0);
        EXPECT_EQ(list.getItemText(r, 1), list.getItemText(r, 0));
    }
    EXPECT_EQ(labels, (QStringList{" ", " ", "2003.12.27", "2004.03.20", "2004.06.12"}));
}

// Wide, the columns take their shares of the width; narrow, none gets narrower than its title
// and its texts, and the list scrolls sideways; a text set later widens its column.
TEST_F(ReportListCtrlTest, ColumnsKeepTheirSharesAndNeverClipATextWhenNarrow)
{
    const int row = list.insertItem(0, QStringLiteral("  3"));
    list.setItemText(row, 1, QStringLiteral("57.0"));
    list.setItemText(row, 2, QStringLiteral("サクラバクシンオー"));
    QApplication::processEvents();
    const int client = list.viewport()->width();
    EXPECT_EQ(list.columnWidth(0), client * 10 / 100);
    EXPECT_EQ(list.columnWidth(1), client * 20 / 100);
    EXPECT_EQ(list.columnWidth(2), client * 70 / 100);
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());

    // At 120 pixels the shares would be about 12, 24 and 84, too little for the texts, so the
    // minimum widths take over and the header grows wider than the viewport.
    list.resize(120, 300);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::clippedTexts(list), QStringList());
    EXPECT_GT(list.header()->length(), list.viewport()->width());
    EXPECT_TRUE(list.horizontalScrollBar()->isVisible());

    const int before = list.columnWidth(1);
    list.setItemText(row, 1, QStringLiteral("57.0 (ハンデ戦の斤量)"));
    EXPECT_GT(list.columnWidth(1), before);
    EXPECT_EQ(testsupport::clippedTexts(list), QStringList());

    // The widths forced by the narrow window must not stick: the first column returns to its
    // share.
    list.resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), list.viewport()->width() * 10 / 100);
}

TEST(ReportListCtrlShorten, EndsInDotsWithoutBreakingACharacter)
{
    const QFont font(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    const QFontMetrics metrics(font);
    // The 𠮷 lies outside the basic plane and takes two UTF-16 units, which gives the shortening a
    // place where a careless cut would split a character.
    const QString name = QStringLiteral("サクラバクシンオー𠮷ベルカント");
    EXPECT_EQ(CReportListCtrl::shortenText(name, metrics, 1000, 12), name);
    // A single character is returned whole, even at a width of 1.
    EXPECT_EQ(CReportListCtrl::shortenText(QStringLiteral("あ"), metrics, 1, 12), QStringLiteral("あ"));
    // Stops below the full text width plus the margin of 12, so the name never fits and every
    // result must end in dots.
    for (int width = 20; width < metrics.horizontalAdvance(name) + 12; width += 7) {
        const QString shortened = CReportListCtrl::shortenText(name, metrics, width, 12);
        ASSERT_TRUE(shortened.endsWith(QStringLiteral("..."))) << width;
        const QString kept = shortened.chopped(3);
        EXPECT_TRUE(name.startsWith(kept));
        EXPECT_FALSE(!kept.isEmpty() && kept.back().isHighSurrogate()) << width;
        // With nothing kept, the dots alone may be wider than the space, so the fit is checked
        // only when some of the name remains.
        if (!kept.isEmpty()) {
            EXPECT_LE(metrics.horizontalAdvance(shortened) + 12, width);
        }
    }
}

}  // namespace
