#pragma once

#include "app/figures/RaceEvaluation.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDentakuDlg;
}

class CDatePickButton;

// The calculator: the speed figure of one run typed in by hand, as often as the user likes.
class CDentakuDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdOk = 1,
        IdCancel = 2,
        IdJyo = 311,
        IdDate = 314,
        IdBaba = 261,
        IdKyori = 318,
        IdTime = 320,
        IdKinryo = 321,
        IdSisu = 323,
    };

    // The tables must outlive the window; a track index registered in them meanwhile counts
    // from the next computation.
    explicit CDentakuDlg(const FigureTables& tables, QWidget* parent = nullptr);
    ~CDentakuDlg() override;

    CDatePickButton* dateButton() const;

    // Computes the figure, or shows why not and puts the focus on the field to mend.
    void OnOK();

private:
    void updateData(bool saveAndValidate);
    void fail(int stringId, QWidget* focus);

    std::unique_ptr<Ui::CDentakuDlg> m_ui;
    const FigureTables m_tables;
    QString m_jyo;
    QString m_baba;
    QString m_kyori;
    QString m_time;
    QString m_kinryo;
    QString m_sisu;
};
