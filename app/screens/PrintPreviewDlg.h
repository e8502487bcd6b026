#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class CSpeedSisuDlg;
class QLabel;
class QScrollArea;

namespace Ui {
class PrintPreviewDlg;
}

// The print preview of the speed index window: the selected race's form as the engine's bitmap
// page draws it at the screen's resolution, fitted to the window or at a zoom (100 %, 200 %,
// Ctrl+wheel); the previous and next race without closing, and printing from here.
class PrintPreviewDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdPrev = 1,
        IdNext = 2,
        IdFit = 3,
        IdActualSize = 4,
        IdDoubleSize = 5,
        IdPrint = 6,
        IdClose = 7,
        IdPage = 8,
    };

    // The window previewed must outlive the preview; its selection moves with the preview's.
    explicit PrintPreviewDlg(CSpeedSisuDlg& races, QWidget* parent = nullptr);
    ~PrintPreviewDlg() override;

    // The page as drawn, and what the window shows of it: 0 zoom fits the page to the window.
    const QImage& page() const { return m_page; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    QLabel* pageLabel() const;
    QScrollArea* pageArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(bool forward);
    void drawRace();
    void showPage();

    std::unique_ptr<Ui::PrintPreviewDlg> m_ui;
    CSpeedSisuDlg& m_races;
    QImage m_page;
    double m_zoom = 0;
    // The page drawn for the zoom above 100 % it was drawn for.
    QImage m_zoomed;
    double m_zoomedFor = 0;
};
