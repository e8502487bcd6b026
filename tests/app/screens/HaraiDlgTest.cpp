/*
 * Builds results and payout files in memory with the data generators, loads them through the real
 * file classes and checks what the payout dialog shows. race() supplies the win, place, bracket,
 * quinella and wide bets, and harai() adds the exacta and trio from a separate payout record. The
 * tests then find the dialog's labels by control id and compare text, font and position. One test
 * calls the static formatter directly, without a dialog, to check how many rows it keeps.
 */
#include "app/screens/HaraiDlg.h"

#include "app/data/HaraiFile.h"
#include "app/data/SeisekiFile.h"
#include "app/screens/ControlId.h"
#include "platform/fonts/Fonts.h"
#include "tools/datagen/HaraiBuilder.h"
#include "tools/datagen/SeisekiBuilder.h"

#include <QBuffer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using datagen::payoutEntries;

namespace {

// Both builders take this same key, so race() and harai() describe races of one meeting.
const QJsonObject kKaisai{{"year", 2026}, {"monthDay", 1219}, {"jyoCode", 9}, {"kai", 6}, {"nichi", 5}, {"youbi", 6}};

// The data must be set before opening, because QBuffer refuses setData() while it is open. The
// returned pointer is the caller's own buffer, which therefore has to outlive the load.
QBuffer* opened(QBuffer& buffer, const QByteArray& bytes)
{
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return &buffer;
}

// A race of seven runners: two places paid, no bracket quinella sold.
CRace race()
{
    // There is no "wakuren" entry at all, which is how a bet type that was not sold reaches the
    // dialog. An entry lists the runners, then the payout, then the popularity rank: {3, 7, 4560,
    // 15} is runners 3 and 7 paying 4560 at rank 15.
    datagen::SeisekiBuilder builder;
    builder.kaisai(kKaisai).race({{"raceNum", 11},
                                  {"tansyo", payoutEntries({{3, 230, 1}})},
                                  {"fukusyo", payoutEntries({{3, 120, 1}, {7, 400, 6}})},
                                  {"umaren", payoutEntries({{3, 7, 4560, 15}})},
                                  {"wide", payoutEntries({{3, 7, 1200, 14}, {1, 3, 380, 2}, {1, 7, 12050, 21}})}});
    QBuffer buffer;
    CSeisekiFile file;
    EXPECT_TRUE(file.LoadSeiseki(*opened(buffer, builder.bytes())));
    return file.getKaisai(0).getRace(0);
}

CHaraiRecord harai(const QJsonObject& fields)
{
    // The record gets race number 11 to agree with race(), so callers pass just the bet types they
    // want present.
    QJsonObject record = fields;
    record.insert(QStringLiteral("raceNum"), 11);
    QBuffer buffer;
    CHaraiFile file;
    EXPECT_TRUE(file.LoadHarai(*opened(buffer, datagen::HaraiBuilder().kaisai(kKaisai).record(record).bytes())));
    return file.getRecord(0);
}

QStringList lines(const CHaraiDlg& dialog, CHaraiDlg::BetType bet)
{
    // The texts come back in the order of lineIds(), blank rows included, so a comparison also
    // pins how many rows a bet type has.
    QStringList texts;
    for (const int id : CHaraiDlg::lineIds(bet))
        texts << findControl<QLabel>(dialog, id)->text();
    return texts;
}

TEST(HaraiDlg, TheLinesOfTheSevenBetTypes)
{
    const CHaraiDlg dialog(race(),
                           harai({{"umatan", payoutEntries({{3, 7, 9870, 30}, {7, 3, 10230, 33}})},
                                  {"sanrenpuku", payoutEntries({{1, 3, 7, 12340, 40}})}}),
                           QStringLiteral("6回 阪神 5日 "), QStringLiteral("11R  "));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("払い戻し"));
    EXPECT_EQ(findControl<QLabel>(dialog, CHaraiDlg::IdTitle1)->text(), QStringLiteral("6回 阪神 5日 "));
    EXPECT_EQ(findControl<QLabel>(dialog, CHaraiDlg::IdTitle2)->text(), QStringLiteral("11R  "));
    // The empty strings stand for rows that exist but hold nothing; the place bet has five rows
    // and fills two. Numbers are right-aligned, so 12050 takes up padding that 380 leaves blank.
    const struct {
        CHaraiDlg::BetType bet;
        QStringList lines;
    } cases[] = {
        {CHaraiDlg::Tansyo, {" 3番     230円  1人", "", ""}},
        {CHaraiDlg::Fukusyo, {" 3番     120円  1人", " 7番     400円  6人", "", "", ""}},  // two places only
        {CHaraiDlg::Wakuren, {"発売なし", "", ""}},
        {CHaraiDlg::Umaren, {" 3 -  7     4560円  15人", "", ""}},
        {CHaraiDlg::Wide,
         {" 3 -  7     1200円  14人", " 1 -  3      380円   2人", " 1 -  7    12050円  21人", "", "", "", ""}},
        {CHaraiDlg::Umatan, {" 3 -  7     9870円  30人", " 7 -  3    10230円  33人", "", "", "", ""}},
        {CHaraiDlg::Sanrenpuku, {" 1 -  3 -  7    12340円  40人", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bet);
        EXPECT_EQ(lines(dialog, c.bet), c.lines);
    }
}

TEST(HaraiDlg, NoExactaSold)
{
    // The record exists but lacks the exacta, so that type alone reports no sale while the trio
    // still shows its payout.
    const CHaraiDlg dialog(race(), harai({{"sanrenpuku", payoutEntries({{1, 3, 7, 12340, 40}})}}), {}, {});
    EXPECT_EQ(lines(dialog, CHaraiDlg::Umatan), (QStringList{"発売なし", "", "", "", "", ""}));
    EXPECT_EQ(lines(dialog, CHaraiDlg::Sanrenpuku).front(), QStringLiteral(" 1 -  3 -  7    12340円  40人"));

    // A race without a payout record: nothing of the payout file's bet types.
    const CHaraiDlg none(race(), CHaraiRecord(), {}, {});
    EXPECT_EQ(lines(none, CHaraiDlg::Umatan).front(), QStringLiteral("発売なし"));
    EXPECT_EQ(lines(none, CHaraiDlg::Sanrenpuku), (QStringList{"発売なし", "", ""}));
}

TEST(HaraiDlg, FixedPitchForTheFiveBetTypesOfTheResultsFile)
{
    const CHaraiDlg dialog(race(), CHaraiRecord(), {}, {});
    for (int bet = 0; bet < CHaraiDlg::BetTypeCount; ++bet) {
        // This relies on the enum order: the types before Umatan come from the results file, while
        // Umatan and Sanrenpuku come from the payout record.
        const bool fixedPitch = bet < CHaraiDlg::Umatan;
        for (const int id : CHaraiDlg::lineIds(CHaraiDlg::BetType(bet))) {
            SCOPED_TRACE(id);
            const QFont font = findControl<QLabel>(dialog, id)->font();
            EXPECT_EQ(font.family(), fixedPitch ? fonts::kGothic : fonts::kPGothic);
            EXPECT_EQ(font.pointSize(), 9);
        }
    }
}

// Each bet type's lines run down beside its caption in the order of their ids.
TEST(HaraiDlg, EachBetTypesLinesRunDownBesideItsCaption)
{
    CHaraiDlg dialog(race(), CHaraiRecord(), {}, {});
    // Geometry is read after the window is exposed, when the labels have their final places.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The captions must follow the order of the BetType enum, since the loop index serves both.
    // The static_assert catches a differing count but not a swapped order.
    const char* const captions[] = {"単勝：", "複勝：", "枠連：", "馬連：", "ワイド：", "馬単：", "３連複："};
    static_assert(std::size(captions) == CHaraiDlg::BetTypeCount);
    for (int bet = 0; bet < CHaraiDlg::BetTypeCount; ++bet) {
        SCOPED_TRACE(captions[bet]);
        const QLabel* caption = nullptr;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == QString::fromUtf8(captions[bet]))
                caption = label;
        }
        ASSERT_NE(caption, nullptr);
        const QList<int>& ids = CHaraiDlg::lineIds(CHaraiDlg::BetType(bet));
        const QRect first = findControl<QLabel>(dialog, ids.front())->geometry();
        EXPECT_GE(first.center().y(), caption->geometry().top());
        EXPECT_LE(first.center().y(), caption->geometry().bottom());
        // QRect::right() is the last column inside the rectangle, so touching labels give a gap of
        // 1 and a gap of 0 or less means overlap. A gap of 12 leaves 11 blank pixels.
        const int gap = first.left() - caption->geometry().right();
        EXPECT_GT(gap, 0);
        EXPECT_LE(gap, 12);
        QRect previous = first;
        for (const int id : ids.mid(1)) {
            SCOPED_TRACE(id);
            const QRect line = findControl<QLabel>(dialog, id)->geometry();
            EXPECT_EQ(line.left(), first.left());
            // bottom() is inclusive too, so a strictly greater top means that the two rows share
            // no pixel line.
            EXPECT_GT(line.top(), previous.bottom());
            previous = line;
        }
    }
}

TEST(HaraiDlg, LinesPastTheWindowAreNotShown)
{
    // Nine entries are offered for the seven wide rows. An entry is fixed-width text: k = 7 gives
    // "07", "08", "00000770" and "007", which must come out as 7 - 8, 770 and rank 7, the last row
    // kept.
    QStringList entries;
    for (int k = 1; k <= 9; ++k)
        entries << QString::asprintf("%02d%02d%08d%03d", k, k + 1, k * 110, k);
    const QStringList shown = CHaraiDlg::linesOf(CHaraiDlg::Wide, entries);
    EXPECT_EQ(shown.size(), 7);
    EXPECT_EQ(shown.back(), QStringLiteral(" 7 -  8      770円   7人"));
    EXPECT_EQ(shown.front(), QStringLiteral(" 1 -  2      110円   1人"));
}

}  // namespace
