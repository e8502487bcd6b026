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
    void SetColumns(const QStringList& titles, const QList<int>& percents);
    // The width a column needs to show its title and every text in it whole.
    int ColumnNeed(int column) const;

    // Inserts a row; a sorted list places it after the rows whose label is not greater.
    // Returns the row where it landed.
    int InsertItem(int row, const QString& label);
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    void SetItemData(int row, const QVariant& data);
    QVariant GetItemData(int row) const;
    int GetItemCount() const { return topLevelItemCount(); }
    void DeleteAllItems();
    // The first selected row, or -1.
    int GetFirstSelected() const;
    QList<int> GetSelectedRows() const;
    // Selects and focuses the row alone.
    void SelectRow(int row);

    // Whether the selection shows while the list has no focus (the speed and track index lists).
    void SetAlwaysShowSelection(bool always) { m_alwaysShowSelection = always; }
    bool AlwaysShowSelection() const { return m_alwaysShowSelection; }

    // Keeps the rows in ascending order of their labels, as the horse info list does; a row
    // goes after those of an equal label.
    void SetSortAscending(bool sorted) { m_sortAscending = sorted; }

    void SetRowBackground(const QColor& colour);
    QColor RowBackground() const { return m_rowBackground; }

    // The colour of the first column for its text, when it is a bracket number "  1" to "  8".
    struct BracketColour {
        QColor fill;
        bool whiteText;
    };
    static std::optional<BracketColour> BracketColourOf(const QString& label);
    // The tint of a figure cell: 80s, 90s and 100 to 199; the number is read up to the first blank.
    static std::optional<QColor> FigureBandOf(const QString& text);
    // The text shortened with "..." so that it and the margin fit the width.
    static QString ShortenText(const QString& text, const QFontMetrics& metrics, int width, int margin);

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
