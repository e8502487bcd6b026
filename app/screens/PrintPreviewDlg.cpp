/*
 * Shows the page of the race selected in another dialog and lets the user step, zoom and print.
 * That dialog holds the selection and does the drawing, and is kept by reference, so it must
 * outlive this one. A step moves its tree, drawRace fetches the new page, and showPage fits,
 * shrinks or redraws it for the zoom. In m_zoom, 0 means fitted to the area and other values are
 * factors.
 */
#include "app/screens/PrintPreviewDlg.h"

#include "app/screens/ControlId.h"
#include "app/screens/SpeedSisuDlg.h"
#include "platform/ui/ScreenFit.h"
#include "ui_PrintPreviewDlg.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// These limits bind the factors alone; a fitted page may come out smaller or larger.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
// One notch multiplies or divides by this, so a notch in and one out return to the same zoom
// unless a limit stepped in.
constexpr double kWheelStep = 1.25;
// More steps than a day's tree has entries: three courses of twelve races and their headings.
constexpr int kMaxSteps = 64;
// Room the window leaves on the screen for its frame and the desktop's panels.
constexpr int kScreenMargin = 80;

}  // namespace

PrintPreviewDlg::PrintPreviewDlg(CSpeedSisuDlg& races, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PrintPreviewDlg>()), m_races(races)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_preview"));
    tagControls({{IdPrev, m_ui->prevButton},
                 {IdNext, m_ui->nextButton},
                 {IdFit, m_ui->fitButton},
                 {IdActualSize, m_ui->actualSizeButton},
                 {IdDoubleSize, m_ui->doubleSizeButton},
                 {IdPrint, m_ui->printButton},
                 {IdClose, m_ui->closeButton},
                 {IdPage, m_ui->pageLabel}});
    ui::closeButtonOnly(this);
    // The size is only ever reduced: with 1920 by 1040 available, the window gets at most 1840 by
    // 960.
    if (const QScreen* screen = races.screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(kScreenMargin, kScreenMargin);
        resize(size().boundedTo(room));
    }
    // Wheel events reach the viewport, not the dialog, so they have to be caught there before the
    // area scrolls.
    m_ui->pageArea->viewport()->installEventFilter(this);
    connect(m_ui->prevButton, &QPushButton::clicked, this, [this] { step(false); });
    connect(m_ui->nextButton, &QPushButton::clicked, this, [this] { step(true); });
    connect(m_ui->fitButton, &QPushButton::clicked, this, [this] { setZoom(0); });
    connect(m_ui->actualSizeButton, &QPushButton::clicked, this, [this] { setZoom(1); });
    connect(m_ui->doubleSizeButton, &QPushButton::clicked, this, [this] { setZoom(2); });
    connect(m_ui->printButton, &QPushButton::clicked, &m_races, &CSpeedSisuDlg::onPrint);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    drawRace();
}

PrintPreviewDlg::~PrintPreviewDlg() = default;

QLabel* PrintPreviewDlg::pageLabel() const
{
    return m_ui->pageLabel;
}

QScrollArea* PrintPreviewDlg::pageArea() const
{
    return m_ui->pageArea;
}

void PrintPreviewDlg::setZoom(double zoom)
{
    // Zero or less selects the fitted page; a factor of 10 becomes 4 and 0.1 becomes 0.25.
    m_zoom = zoom <= 0 ? 0 : std::clamp(zoom, kMinZoom, kMaxZoom);
    showPage();
}

// The next race, or the previous, over the courses; the selection stays when there is none.
void PrintPreviewDlg::step(bool forward)
{
    QTreeWidget* tree = m_races.tree();
    // Remembered because the loop may pass over headings and then find no further race.
    QTreeWidgetItem* start = tree->currentItem();
    for (int n = 0; n < kMaxSteps; ++n) {
        QTreeWidgetItem* before = tree->currentItem();
        forward ? m_races.onNext() : m_races.onPrev();
        // An unmoved selection means the end of the tree in this direction.
        if (tree->currentItem() == before)
            break;
        // A negative index is an entry without a race, such as a heading, and the loop goes on
        // past it.
        if (m_races.raceIndex() >= 0) {
            drawRace();
            return;
        }
    }
    tree->setCurrentItem(start);
}

void PrintPreviewDlg::drawRace()
{
    m_page = m_races.drawSelectedRace(logicalDpiX());
    // The enlarged image belongs to the race before. Resetting m_zoomedFor to 0 forces a new one,
    // since it is compared only with zooms above 1.
    m_zoomed = {};
    m_zoomedFor = 0;
    m_ui->raceLabel->setText(m_races.headerText());
    setWindowTitle(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ - %1").arg(m_races.headerText()));
    showPage();
}

void PrintPreviewDlg::showPage()
{
    QLabel* label = m_ui->pageLabel;
    if (m_page.isNull()) {
        label->setPixmap({});
        label->setText(QStringLiteral("ﾌｫｰﾑを描けませんでした。"));
        label->adjustSize();
        return;
    }
    // At 100 % the page's own pixels, drawn at the screen's resolution; enlarged, the page is drawn
    // again at the resolution of the zoom, so that its small print stays sharp.
    QPixmap pixmap = QPixmap::fromImage(m_page);
    if (m_zoom == 0) {
        const QSize room = m_ui->pageArea->viewport()->size();
        // With no room yet the page keeps its own size; the viewport's resize event brings the fit
        // later.
        if (room.width() > 0 && room.height() > 0)
            pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else if (m_zoom > 1) {
        // The enlarged page is drawn once per race and zoom, so returning from the fitted view to
        // the same zoom reuses it. At 96 dpi a zoom of 1.25 asks for 120.
        if (m_zoomedFor != m_zoom) {
            m_zoomed = m_races.drawSelectedRace(int(std::lround(logicalDpiX() * m_zoom)));
            m_zoomedFor = m_zoom;
        }
        // When the enlarged drawing fails, the page at its own size stays in place.
        if (!m_zoomed.isNull())
            pixmap = QPixmap::fromImage(m_zoomed);
    } else if (m_zoom != 1) {
        // Shrinking loses no sharpness that a new drawing would be needed for, so the existing
        // page is scaled.
        pixmap = pixmap.scaled(m_page.size() * m_zoom, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    label->setPixmap(pixmap);
    // The label must match the pixmap, as the wheel handling works out the fitted zoom from its
    // width.
    label->resize(pixmap.size());
}

bool PrintPreviewDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The page fitted follows the room the area has once laid out.
    if (watched == m_ui->pageArea->viewport() && event->type() == QEvent::Resize && m_zoom == 0)
        showPage();
    if (watched == m_ui->pageArea->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A fitted page has no stored factor, so it is measured: a page 800 wide shown at 400
            // counts as 0.5, and one notch up gives 0.625.
            const double current = m_zoom == 0 && !m_page.isNull() ? double(m_ui->pageLabel->width()) / m_page.width()
                                                                   : std::max(m_zoom, kMinZoom);
            setZoom(wheel->angleDelta().y() > 0 ? current * kWheelStep : current / kWheelStep);
            // Reported as handled, so the area does not scroll on the same notch.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
