#include "app/screens/HaraiDlg.h"

#include "app/data/CodeTables.h"
#include "platform/fonts/Fonts.h"
#include "platform/ui/UserInterface.h"
#include "ui_HaraiDlg.h"

#include <array>

namespace {

// How one bet type's entries read and where they go. The combination is the fields before
// the amount and the popularity, joined by " - ".
struct BetLayout {
    QList<int> lineIds;
    QList<int> widths;  // combination fields, amount, popularity
    const char16_t* afterCombination;
    bool fixedPitch;
};

const std::array<BetLayout, CHaraiDlg::BetTypeCount> kBets{{
    {{300, 301, 302}, {2, 7, 2}, u"番 ", true},
    {{303, 308, 310, 312, 313}, {2, 7, 2}, u"番 ", true},
    {{304, 315, 316}, {1, 1, 7, 2}, u" ", true},
    {{305, 317, 319}, {2, 2, 8, 3}, u" ", true},
    {{320, 321, 322, 323, 324, 325, 326}, {2, 2, 8, 3}, u" ", true},
    {{306, 307, 309, 311, 314, 318}, {2, 2, 8, 3}, u" ", false},
    {{327, 328, 329}, {2, 2, 2, 8, 3}, u" ", false},
}};

const QString kHatubaiNasi = QStringLiteral("発売なし");

}  // namespace

CHaraiDlg::CHaraiDlg(const CRace& race, const CHaraiRecord& harai, const QString& title1, const QString& title2,
                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CHaraiDlg>()), m_race(race), m_harai(harai)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_131"));
    connect(m_ui->ctl_1, &QPushButton::clicked, this, &QDialog::accept);

    QFont fixedPitch = font();
    fixedPitch.setPointSize(9);
    fixedPitch.setFamily(fonts::kGothic);
    ui::WaitCursor wait;
    for (int bet = 0; bet < BetTypeCount; ++bet) {
        const BetLayout& layout = kBets[bet];
        const QStringList lines = Lines(BetType(bet), EntriesOf(BetType(bet)));
        for (qsizetype k = 0; k < layout.lineIds.size(); ++k) {
            QLabel* label = line(layout.lineIds[k]);
            if (layout.fixedPitch)
                label->setFont(fixedPitch);
            label->setText(lines.value(k));
        }
    }
    wait.restore();
    m_ui->ctl_268->setText(title1);
    m_ui->ctl_269->setText(title2);
}

CHaraiDlg::~CHaraiDlg() = default;

QLabel* CHaraiDlg::line(int id) const
{
    return findChild<QLabel*>(QStringLiteral("ctl_%1").arg(id));
}

const QList<int>& CHaraiDlg::LineIds(BetType bet)
{
    return kBets[bet].lineIds;
}

QStringList CHaraiDlg::EntriesOf(BetType bet) const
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
    case BetTypeCount:
        break;
    }
    return {};
}

QString CHaraiDlg::LineText(BetType bet, const QString& entry)
{
    const BetLayout& layout = kBets[bet];
    QStringList fields;
    qsizetype offset = 0;
    for (const int width : layout.widths) {
        fields << CCodeTables::ZeroSuppress(entry.mid(offset, width));
        offset += width;
    }
    const QString ninki = fields.takeLast();
    const QString amount = fields.takeLast();
    return fields.join(QStringLiteral(" - ")) + QString::fromUtf16(layout.afterCombination) + amount
        + QStringLiteral("円 ") + ninki + QStringLiteral("人");
}

QStringList CHaraiDlg::Lines(BetType bet, const QStringList& entries)
{
    const qsizetype count = kBets[bet].lineIds.size();
    if (entries.isEmpty() || entries.front().isEmpty())
        return {kHatubaiNasi};
    QStringList lines;
    for (qsizetype k = 0; k < count && k < entries.size(); ++k)
        lines << (entries[k].isEmpty() ? QString() : LineText(bet, entries[k]));
    return lines;
}
