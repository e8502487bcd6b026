/*
 * Shows one day's results as track indexes, course by course. The tree selection drives the
 * window: onSelectNode notes the chosen course, and fillRaceList copies its meeting into m_kaisai,
 * fills the rows and averages them. The rows themselves hold the marks, so CalcHeikin reads the
 * list back whenever a mark changes. Registration writes the averages shown into the shared track
 * index table, then reads the status back from it. Texts pass between members and widgets through
 * updateData, so a member that has been set shows after updateData(false).
 */
#include "app/screens/BabaSisuDlg.h"

#include "app/data/CodeTables.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/RaceBabaSisu.h"
#include "app/figures/RaceHeader.h"
#include "app/screens/ControlId.h"
#include "app/screens/RaceResultDlg.h"
#include "platform/ui/ScreenFit.h"
#include "ui_BabaSisuDlg.h"

namespace {

// Takes the date from the first meeting, so the day must have at least one; insertTree checks that
// before calling.
QString dateNodeText(const CSeisekiFile& seiseki)
{
    return seiseki.getYear(0) + QStringLiteral("年") + withoutLeadingZeros(seiseki.getMonth(0)) + QStringLiteral("月")
        + withoutLeadingZeros(seiseki.getDay(0)) + QStringLiteral("日(") + seiseki.GetYoubiName(0) + QLatin1Char(')');
}

QTreeWidgetItem* previousSibling(const QTreeWidgetItem* node)
{
    const QTreeWidgetItem* parent = node->parent();
    // A top-level node has no parent item, so it counts as having no siblings.
    if (!parent)
        return nullptr;
    // indexOfChild takes a non-const pointer although it changes nothing, hence the cast.
    const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(node));
    return index > 0 ? parent->child(index - 1) : nullptr;
}

QTreeWidgetItem* nextSibling(const QTreeWidgetItem* node)
{
    const QTreeWidgetItem* parent = node->parent();
    if (!parent)
        return nullptr;
    const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(node));
    return index + 1 < parent->childCount() ? parent->child(index + 1) : nullptr;
}

}  // namespace

CBabaSisuDlg::CBabaSisuDlg(const CSeisekiFile& seiseki, const CHaraiFile& harai, const CKijyunTime& kijyunTime,
                           CBabaSisu& babaSisu, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CBabaSisuDlg>()), m_seiseki(seiseki), m_harai(harai),
      m_kijyunTime(kijyunTime), m_babaSisu(babaSisu)
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_114"));
    tagControls({
        {IdPrev, m_ui->prevButton},
        {IdNext, m_ui->nextButton},
        {IdBack, m_ui->backButton},
        {IdTurf, m_ui->turfEdit},
        {IdRaceList, m_ui->raceList},
        {IdCaption, m_ui->captionLabel},
        {IdToroku, m_ui->torokuButton},
        {IdRaceResult, m_ui->raceResultButton},
        {IdStatus, m_ui->statusLabel},
        {IdDirt, m_ui->dirtEdit},
        {IdTree, m_ui->courseTree},
    });
    CReportListCtrl* list = m_ui->raceList;
    // Several rows can be selected, but the mark and the race result act on the first selected
    // one.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setAlwaysShowSelection(true);
    // With this policy a right click emits customContextMenuRequested, which is wired below to
    // toggle a mark instead of opening a menu.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setColumns(babaSisuColumnTitles(), babaSisuColumnPercents());

    connect(m_ui->courseTree, &QTreeWidget::itemSelectionChanged, this, &CBabaSisuDlg::onSelectNode);
    connect(list, &QWidget::customContextMenuRequested, this, &CBabaSisuDlg::onToggleMark);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &CBabaSisuDlg::onRaceResult);
    connect(m_ui->torokuButton, &QPushButton::clicked, this, &CBabaSisuDlg::onToroku);
    connect(m_ui->backButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->raceResultButton, &QPushButton::clicked, this, &CBabaSisuDlg::onRaceResult);
    connect(m_ui->prevButton, &QPushButton::clicked, this, &CBabaSisuDlg::onPrev);
    connect(m_ui->nextButton, &QPushButton::clicked, this, &CBabaSisuDlg::onNext);
    // Comes last because it selects a node and runs onSelectNode, which needs the tagged widgets,
    // the list columns and the connections in place.
    insertTree();
}

CBabaSisuDlg::~CBabaSisuDlg() = default;

QTreeWidget* CBabaSisuDlg::tree() const
{
    return m_ui->courseTree;
}

CReportListCtrl* CBabaSisuDlg::raceList() const
{
    return m_ui->raceList;
}

// True copies the widgets into the members, false the members into the widgets. Calling it with
// true discards member texts not yet shown.
void CBabaSisuDlg::updateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_caption = m_ui->captionLabel->text();
        m_turf = m_ui->turfEdit->text();
        m_dirt = m_ui->dirtEdit->text();
        m_status = m_ui->statusLabel->text();
        return;
    }
    m_ui->captionLabel->setText(m_caption);
    m_ui->turfEdit->setText(m_turf);
    m_ui->dirtEdit->setText(m_dirt);
    m_ui->statusLabel->setText(m_status);
}

void CBabaSisuDlg::insertTree()
{
    // Without meetings no node is made, but onSelectNode still has to run to empty the window and
    // disable the buttons.
    if (m_seiseki.getKaisaiCount() == 0) {
        onSelectNode();
        return;
    }
    auto* date = new QTreeWidgetItem(m_ui->courseTree, QStringList{dateNodeText(m_seiseki)});
    for (qsizetype k = 0; k < m_seiseki.getKaisaiCount(); ++k) {
        auto* course = new QTreeWidgetItem(date, QStringList{m_seiseki.GetJyoName(k)});
        // The meeting's position in the results file, which haraiRecordOf needs to find the payout
        // records.
        course->setData(0, Qt::UserRole, k);
    }
    m_ui->courseTree->expandAll();
    m_ui->courseTree->setCurrentItem(date);
    m_ui->courseTree->scrollToItem(date);
    onSelectNode();
}

void CBabaSisuDlg::onSelectNode()
{
    const QTreeWidgetItem* node = m_ui->courseTree->currentItem();
    // The first course has no earlier sibling but can still step up to the date, so a parent is
    // enough to enable the button.
    m_ui->prevButton->setEnabled(node && (previousSibling(node) || node->parent()));
    m_ui->nextButton->setEnabled(
        node && (node->childCount() > 0 || nextSibling(node) || (node->parent() && nextSibling(node->parent()))));
    // A node without children is a course; the date node has at least one child, since insertTree
    // makes it only for a day with meetings.
    if (node && node->childCount() == 0) {
        m_jyoCode = CodeTables::GetJyoCode(node->text(0));
        m_kaisaiIndex = node->data(0, Qt::UserRole).toLongLong();
        m_ui->torokuButton->setEnabled(true);
        fillRaceList();
    } else {
        // A code of -1 marks that no course is chosen, and onToroku then does nothing.
        m_jyoCode = -1;
        m_kaisaiIndex = -1;
        m_ui->torokuButton->setEnabled(false);
        clearWindow();
    }
    // Checked last, because fillRaceList selects the first row and clearWindow removes the rows.
    m_ui->raceResultButton->setEnabled(m_ui->raceList->getFirstSelected() >= 0);
}

void CBabaSisuDlg::onNext()
{
    QTreeWidgetItem* node = m_ui->courseTree->currentItem();
    if (!node)
        return;
    // From the date the step goes down to its first course, from a course to the next one. On the
    // last course there is no next node and the selection stays.
    QTreeWidgetItem* next = node->childCount() > 0 ? node->child(0) : nextSibling(node);
    if (next)
        m_ui->courseTree->setCurrentItem(next);
}

void CBabaSisuDlg::onPrev()
{
    QTreeWidgetItem* node = m_ui->courseTree->currentItem();
    if (!node)
        return;
    QTreeWidgetItem* previous = previousSibling(node);
    if (previous && node->childCount() > 0 && previous->childCount() > 0)
        previous = previous->child(previous->childCount() - 1);
    // The first course has no earlier sibling, so the step goes up to the date.
    if (!previous)
        previous = node->parent();
    if (previous)
        m_ui->courseTree->setCurrentItem(previous);
}

// Empties the texts and rows but leaves m_kaisai and m_date as they were. Their users are held
// back by the missing row selection and by m_jyoCode.
void CBabaSisuDlg::clearWindow()
{
    m_caption.clear();
    m_status.clear();
    m_turf.clear();
    m_dirt.clear();
    m_ui->raceList->deleteAllItems();
    updateData(false);
}

QString CBabaSisuDlg::courseText() const
{
    // Two digits with a leading zero, the form of the course key in the track index table: 6 gives
    // "06".
    return QStringLiteral("%1").arg(m_jyoCode, 2, 10, QLatin1Char('0'));
}

void CBabaSisuDlg::fillRaceList()
{
    // Cleared first, so a course that is not found leaves an empty window and not the previous
    // course's rows.
    clearWindow();
    const CKaisai* kaisai = m_jyoCode < 0 ? nullptr : m_seiseki.FindKaisai(m_jyoCode);
    if (!kaisai)
        return;
    m_kaisai = *kaisai;
    // Set afresh at each course selection, which brings back the eight-digit form after a
    // registration has shortened it.
    m_date = m_kaisai.year() + m_kaisai.monthDay();
    ShowTorokuBabaSisu(m_date, courseText());
    m_caption = babaSisuCaption(m_kaisai);

    CReportListCtrl* list = m_ui->raceList;
    for (const CRace& race : m_kaisai.races()) {
        const QStringList columns = babaSisuColumns(m_kaisai, race, m_kijyunTime);
        const int row = list->insertItem(list->getItemCount(), columns[ColRace]);
        // Column 0 went in with the row itself, so the loop starts at 1.
        for (int column = 1; column < BabaSisuColumnCount; ++column)
            list->setItemText(row, column, columns[column]);
    }
    // Needs the finished rows, and must precede updateData(false), which would otherwise write the
    // cleared averages.
    CalcHeikin();
    list->selectRow(0);
    list->setFocus(Qt::OtherFocusReason);
    list->viewport()->update();
    updateData(false);
}

void CBabaSisuDlg::CalcHeikin()
{
    const CReportListCtrl* list = m_ui->raceList;
    QList<QStringList> rows;
    // The list is read back as text because a toggled mark exists nowhere else; choosing a course
    // again rebuilds the rows and drops such marks.
    for (int row = 0; row < list->getItemCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < BabaSisuColumnCount; ++column)
            columns << list->getItemText(row, column);
        rows << columns;
    }
    // The leading :: picks the free function; without it the name would find this method.
    const BabaSisuHeikin heikin = ::CalcHeikin(rows);
    m_ui->turfEdit->setText(heikinText(heikin.turf));
    m_ui->dirtEdit->setText(heikinText(heikin.dirt));
    // The members follow the fields, so a later updateData(false) does not put old averages back.
    m_turf = m_ui->turfEdit->text();
    m_dirt = m_ui->dirtEdit->text();
}

void CBabaSisuDlg::onToggleMark()
{
    CReportListCtrl* list = m_ui->raceList;
    const int row = list->getFirstSelected();
    if (row < 0)
        return;
    list->setItemText(row, ColMark, toggledMark(list->getItemText(row, ColMark)));
    CalcHeikin();
    list->viewport()->repaint();
    repaint();
}

void CBabaSisuDlg::onToroku()
{
    if (m_jyoCode < 0)
        return;
    // Fetches the averages as they stand in the fields. It must come before the status is renewed,
    // since it overwrites m_status too.
    updateData(true);
    const QString course = courseText();
    m_date = CBabaSisu::keyDate(m_date);  // shortened in place by the first registration
    torokuCourseDay(m_babaSisu, m_kaisai, m_turf, m_dirt);
    // Read back from the table, so the status shows what is now registered under the shortened
    // date.
    ShowTorokuBabaSisu(m_date, course);
    updateData(false);
    repaint();
}

// Sets the member alone; the label changes at the caller's next updateData(false).
void CBabaSisuDlg::ShowTorokuBabaSisu(const QString& date, const QString& course)
{
    m_status = torokuBabaSisuText(m_babaSisu.GetBabaSisu(date, course, CBabaSisu::Turf),
                                  m_babaSisu.GetBabaSisu(date, course, CBabaSisu::Dirt));
}

CHaraiRecord CBabaSisuDlg::haraiRecordOf(int row) const
{
    // Payout records follow the order of the results file, meeting after meeting. With two earlier
    // meetings of 12 races each, row 3 is record 12 + 12 + 3 = 27.
    qsizetype position = row;
    for (qsizetype k = 0; k < m_kaisaiIndex; ++k)
        position += m_seiseki.getKaisai(k).getRaceCount();
    // A payout file shorter than its results file has no record for the later races.
    return position < m_harai.getRecordCount() ? m_harai.getRecord(position) : CHaraiRecord();
}

void CBabaSisuDlg::onRaceResult()
{
    CReportListCtrl* list = m_ui->raceList;
    const int row = list->getFirstSelected();
    // Rows were inserted in race order, so the row number is also the race's index in m_kaisai.
    if (row < 0 || row >= m_kaisai.getRaceCount())
        return;
    QString title = m_ui->captionLabel->text() + QLatin1Char(',');
    for (int column = 0; column <= ColKyori; ++column)
        title += list->getItemText(row, column) + QStringLiteral("  ");
    CRaceResultDlg dialog(m_kaisai.getRace(row), haraiRecordOf(row), title, this);
    dialog.exec();
    list->setFocus(Qt::OtherFocusReason);
}
