/*
 * Shows the payouts of one race, a group of labels for each bet type. The constructor does the
 * work: entriesOf fetches a type's entries from the race or the payout record, linesOf turns them
 * into display lines, and line finds the label for each by its control id. Entries are fixed-width
 * strings, cut up by the widths in kBets, so a new layout is mostly a change to that table.
 */
#include "app/screens/HaraiDlg.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/screens/ControlId.h"
#include "platform/fonts/Fonts.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UserInterface.h"
#include "ui_HaraiDlg.h"

#include <array>

namespace {

// How one bet type's entries read and where they go. The combination is the fields before
// the amount and the popularity, joined by " - ".
struct BetLayout {
    // The labels from top to bottom; their number also limits how many entries are shown.
    QList<int> lineIds;
    QList<int> widths;  // combination fields, amount, popularity
    // Stands between the combination and the amount.
    const char16_t* afterCombination;
    bool fixedPitch;
};

using enum CHaraiDlg::Control;

// Indexed by BetType, so the rows must stay in the order of that enum.
const std::array<BetLayout, CHaraiDlg::BetTypeCount> kBets{{
    {{IdTansyo1, IdTansyo2, IdTansyo3}, {2, 7, 2}, u"番 ", true},
    {{IdFukusyo1, IdFukusyo2, IdFukusyo3, IdFukusyo4, IdFukusyo5}, {2, 7, 2}, u"番 ", true},
    {{IdWakuren1, IdWakuren2, IdWakuren3}, {1, 1, 7, 2}, u" ", true},
    {{IdUmaren1, IdUmaren2, IdUmaren3}, {2, 2, 8, 3}, u" ", true},
    {{IdWide1, IdWide2, IdWide3, IdWide4, IdWide5, IdWide6, IdWide7}, {2, 2, 8, 3}, u" ", true},
    {{IdUmatan1, IdUmatan2, IdUmatan3, IdUmatan4, IdUmatan5, IdUmatan6}, {2, 2, 8, 3}, u" ", false},
    {{IdSanrenpuku1, IdSanrenpuku2, IdSanrenpuku3}, {2, 2, 2, 8, 3}, u" ", false},
}};

const QString kHatubaiNasi = QStringLiteral("発売なし");

}  // namespace

CHaraiDlg::CHaraiDlg(const CRace& race, const CHaraiRecord& harai, const QString& title1, const QString& title2,
                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CHaraiDlg>()), m_race(race), m_harai(harai)
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_131"));
    // Must run before the loop below, which finds its labels by these ids.
    tagControls({
        {IdClose, m_ui->closeButton},
        {IdTitle1, m_ui->titleLabel1},
        {IdTitle2, m_ui->titleLabel2},
        {IdTansyo1, m_ui->tansyoLabel1},
        {IdTansyo2, m_ui->tansyoLabel2},
        {IdTansyo3, m_ui->tansyoLabel3},
        {IdFukusyo1, m_ui->fukusyoLabel1},
        {IdFukusyo2, m_ui->fukusyoLabel2},
        {IdFukusyo3, m_ui->fukusyoLabel3},
        {IdFukusyo4, m_ui->fukusyoLabel4},
        {IdFukusyo5, m_ui->fukusyoLabel5},
        {IdWakuren1, m_ui->wakurenLabel1},
        {IdWakuren2, m_ui->wakurenLabel2},
        {IdWakuren3, m_ui->wakurenLabel3},
        {IdUmaren1, m_ui->umarenLabel1},
        {IdUmaren2, m_ui->umarenLabel2},
        {IdUmaren3, m_ui->umarenLabel3},
        {IdWide1, m_ui->wideLabel1},
        {IdWide2, m_ui->wideLabel2},
        {IdWide3, m_ui->wideLabel3},
        {IdWide4, m_ui->wideLabel4},
        {IdWide5, m_ui->wideLabel5},
        {IdWide6, m_ui->wideLabel6},
        {IdWide7, m_ui->wideLabel7},
        {IdUmatan1, m_ui->umatanLabel1},
        {IdUmatan2, m_ui->umatanLabel2},
        {IdUmatan3, m_ui->umatanLabel3},
        {IdUmatan4, m_ui->umatanLabel4},
        {IdUmatan5, m_ui->umatanLabel5},
        {IdUmatan6, m_ui->umatanLabel6},
        {IdSanrenpuku1, m_ui->sanrenpukuLabel1},
        {IdSanrenpuku2, m_ui->sanrenpukuLabel2},
        {IdSanrenpuku3, m_ui->sanrenpukuLabel3},
    });
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);

    QFont fixedPitch = font();
    fixedPitch.setPointSize(9);
    fixedPitch.setFamily(fonts::kGothic);
    ui::WaitCursor wait;
    for (int bet = 0; bet < BetTypeCount; ++bet) {
        // The reference is enough, as the table lives as long as the program.
        const BetLayout& layout = kBets[bet];
        const QStringList lines = linesOf(BetType(bet), entriesOf(BetType(bet)));
        for (qsizetype k = 0; k < layout.lineIds.size(); ++k) {
            QLabel* label = line(layout.lineIds[k]);
            if (layout.fixedPitch)
                label->setFont(fixedPitch);
            // value() gives an empty string past the end, so labels without an entry are blanked.
            label->setText(lines.value(k));
        }
    }
    // Ends the wait cursor as soon as the lines are set, without waiting for the end of the
    // constructor.
    wait.restore();
    m_ui->titleLabel1->setText(title1);
    m_ui->titleLabel2->setText(title2);
}

CHaraiDlg::~CHaraiDlg() = default;

// Null when no label carries the id.
QLabel* CHaraiDlg::line(int id) const
{
    return findControl<QLabel>(*this, id);
}

const QList<int>& CHaraiDlg::lineIds(BetType bet)
{
    return kBets[bet].lineIds;
}

QStringList CHaraiDlg::entriesOf(BetType bet) const
{
    switch (bet) {
    case Tansyo:
        return m_race.tansyo();
    case Fukusyo:
        return m_race.fukusyo();
    case Wakuren:
        return m_race.wakuren();
    case Umaren:
        return m_race.umaren();
    case Wide:
        return m_race.wide();
    case Umatan:
        return m_harai.umatan();
    case Sanrenpuku:
        return m_harai.sanrenpuku();
    // The count is not a bet type; it leaves the switch and yields an empty list.
    case BetTypeCount:
        break;
    }
    return {};
}

QString CHaraiDlg::lineText(BetType bet, const QString& entry)
{
    const BetLayout& layout = kBets[bet];
    QStringList fields;
    qsizetype offset = 0;
    // The widths are used up from left to right. With 2, 2, 8, 3 the entry "030700001230012" is
    // cut into 03, 07, 00001230 and 012.
    for (const int width : layout.widths) {
        fields << ZeroSuppress(entry.mid(offset, width));
        offset += width;
    }
    // Popularity and then amount are taken off the end; what remains is the combination, whether
    // it has one, two or three fields.
    const QString ninki = fields.takeLast();
    const QString amount = fields.takeLast();
    return fields.join(QStringLiteral(" - ")) + QString::fromUtf16(layout.afterCombination) + amount
        + QStringLiteral("円 ") + ninki + QStringLiteral("人");
}

QStringList CHaraiDlg::linesOf(BetType bet, const QStringList& entries)
{
    const qsizetype count = kBets[bet].lineIds.size();
    // No entries, or an empty first one, means the bet was not sold, and the notice takes the
    // first line alone.
    if (entries.isEmpty() || entries.front().isEmpty())
        return {kHatubaiNasi};
    QStringList lines;
    // An empty entry further down keeps its place as a blank line, so the later ones stay on their
    // own labels. Entries beyond the last label are left out: a fourth Tansyo entry would not show
    // on three labels.
    for (qsizetype k = 0; k < count && k < entries.size(); ++k)
        lines << (entries[k].isEmpty() ? QString() : lineText(bet, entries[k]));
    return lines;
}
