#pragma once

#include "app/screens/ReportListCtrl.h"

#include <QHeaderView>
#include <QStringList>

namespace testsupport {

// The titles and cell texts of a list that its columns are too narrow to show whole, each
// as "column: text"; the cells are judged by the list's own shortening and its margins.
inline QStringList clippedTexts(const CReportListCtrl& list)
{
    QStringList clipped;
    for (int c = 0; c < list.columnCount(); ++c) {
        const int width = list.columnWidth(c);
        if (width < list.header()->sectionSizeHint(c))
            clipped << QStringLiteral("%1: %2").arg(c).arg(list.headerItem()->text(c));
        const int margin = c == 0 ? 4 : 12;
        for (int r = 0; r < list.getItemCount(); ++r) {
            const QString text = list.getItemText(r, c);
            if (CReportListCtrl::shortenText(text, list.fontMetrics(), width, margin) != text)
                clipped << QStringLiteral("%1: %2").arg(c).arg(text);
        }
    }
    return clipped;
}

}  // namespace testsupport
