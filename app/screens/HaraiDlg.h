#pragma once

#include "app/data/HaraiRecord.h"
#include "app/data/Race.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class CHaraiDlg;
}

class QLabel;

// The dividends of one race for the seven bet types.
class CHaraiDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdClose = 1,
        IdTitle1 = 268,
        IdTitle2 = 269,
    };
    enum BetType { Tansyo, Fukusyo, Wakuren, Umaren, Wide, Umatan, Sanrenpuku, BetTypeCount };

    CHaraiDlg(const CRace& race, const CHaraiRecord& harai, const QString& title1, const QString& title2,
              QWidget* parent = nullptr);
    ~CHaraiDlg() override;

    // The static ids of a bet type's lines, top to bottom.
    static const QList<int>& LineIds(BetType bet);
    // The lines of a bet type from its entries: "発売なし" when there is no first entry.
    static QStringList Lines(BetType bet, const QStringList& entries);
    // One entry as its line shows it, each number with its leading zeros as blanks.
    static QString LineText(BetType bet, const QString& entry);

private:
    QStringList EntriesOf(BetType bet) const;
    QLabel* line(int id) const;

    std::unique_ptr<Ui::CHaraiDlg> m_ui;
    CRace m_race;
    CHaraiRecord m_harai;
};
