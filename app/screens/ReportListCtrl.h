#pragma once

#include <QColor>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

// The list of every list window: rows painted by the list itself, the first column in the
// bracket colours, figures of 80 and above tinted, grid lines, "..." for texts that do not fit,
// and a selection that stays visible without the focus.
class CReportListCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CReportListCtrl(QWidget* parent = nullptr);
    ~CReportListCtrl() override;
    CReportListCtrl(const CReportListCtrl&) = delete;
    CReportListCtrl& operator=(const CReportListCtrl&) = delete;

    // Columns with their widths as a percentage of the client width (integer division). A column
    // is never narrower than its title and its widest text need; columns that then pass the
    // client width scroll sideways.
    void setColumns(const QStringList& titles, const QList<int>& percents);
    // The width a column needs to show its title and every text in it whole.
    int columnNeed(int column) const;

    // Inserts a row; a sorted list places it after the rows whose label is not greater.
    // Returns the row where it landed.
    int insertItem(int row, const QString& label);
    void setItemText(int row, int column, const QString& text);
    QString getItemText(int row, int column) const;
    void setItemData(int row, const QVariant& data);
    QVariant getItemData(int row) const;
    int getItemCount() const { return topLevelItemCount(); }
    void deleteAllItems();
    // The first selected row, or -1.
    int getFirstSelected() const;
    QList<int> getSelectedRows() const;
    // Selects and focuses the row alone.
    void selectRow(int row);

    // Whether the selection shows while the list has no focus (the speed and track index lists).
    void setAlwaysShowSelection(bool always) { m_alwaysShowSelection = always; }
    bool alwaysShowSelection() const { return m_alwaysShowSelection; }

    // Keeps the rows in ascending order of their labels, as the horse info list does; a row
    // goes after those of an equal label.
    void setSortAscending(bool sorted) { m_sortAscending = sorted; }

    void setRowBackground(const QColor& colour);
    QColor rowBackground() const { return m_rowBackground; }

    // The colour of the first column for its text, when it is a bracket number "  1" to "  8".
    struct BracketColour {
        QColor fill;
        bool whiteText;
    };
    static std::optional<BracketColour> bracketColourOf(const QString& label);
    // The tint of a figure cell: 80s, 90s and 100 to 199; the number is read up to the first blank.
    static std::optional<QColor> figureBandOf(const QString& text);
    // The text shortened with "..." so that it and the margin fit the width.
    static QString shortenText(const QString& text, const QFontMetrics& metrics, int width, int margin);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColumnWidths();
    int textNeed(int column, const QString& text) const;
    void measureRows(int first, int last);
    void measureAll();

    QList<int> m_percents;
    QList<int> m_needs;
    QColor m_rowBackground;
    bool m_alwaysShowSelection = false;
    bool m_sortAscending = false;
};
