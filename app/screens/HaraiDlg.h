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
        // The lines of each bet type, top to bottom.
        IdTansyo1 = 300,
        IdTansyo2 = 301,
        IdTansyo3 = 302,
        IdFukusyo1 = 303,
        IdFukusyo2 = 308,
        IdFukusyo3 = 310,
        IdFukusyo4 = 312,
        IdFukusyo5 = 313,
        IdWakuren1 = 304,
        IdWakuren2 = 315,
        IdWakuren3 = 316,
        IdUmaren1 = 305,
        IdUmaren2 = 317,
        IdUmaren3 = 319,
        IdWide1 = 320,
        IdWide2 = 321,
        IdWide3 = 322,
        IdWide4 = 323,
        IdWide5 = 324,
        IdWide6 = 325,
        IdWide7 = 326,
        IdUmatan1 = 306,
        IdUmatan2 = 307,
        IdUmatan3 = 309,
        IdUmatan4 = 311,
        IdUmatan5 = 314,
        IdUmatan6 = 318,
        IdSanrenpuku1 = 327,
        IdSanrenpuku2 = 328,
        IdSanrenpuku3 = 329,
    };
    enum BetType { Tansyo, Fukusyo, Wakuren, Umaren, Wide, Umatan, Sanrenpuku, BetTypeCount };

    CHaraiDlg(const CRace& race, const CHaraiRecord& harai, const QString& title1, const QString& title2,
              QWidget* parent = nullptr);
    ~CHaraiDlg() override;

    // The control ids of a bet type's lines, top to bottom.
    static const QList<int>& lineIds(BetType bet);
    // The lines of a bet type from its entries: "発売なし" when there is no first entry.
    static QStringList linesOf(BetType bet, const QStringList& entries);
    // One entry as its line shows it, each number with its leading zeros as blanks.
    static QString lineText(BetType bet, const QString& entry);

private:
    QStringList entriesOf(BetType bet) const;
    QLabel* line(int id) const;

    std::unique_ptr<Ui::CHaraiDlg> m_ui;
    CRace m_race;
    CHaraiRecord m_harai;
};
