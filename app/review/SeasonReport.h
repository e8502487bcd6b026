#pragma once

#include "app/review/SeasonReader.h"
#include "app/review/SeasonReview.h"

#include <QString>

// The five texts and the kind of an engine chart (mlDrawGraph's comma-separated fields).
struct GraphTexts {
    int kind = 0;
    QString values;
    QString fonts;
    QString axis;
    QString series;
    QString categories;
};

// The CSV of a review, UTF-8: the header row, then one row per group and key of every section;
// a section other than "all" leaves out the groups that had no race in it.
QByteArray seasonCsv(const SeasonReview& review);

// The review as aligned text tables, one per section, for the terminal.
QString seasonText(const SeasonReading& reading);

// The rows of one section as the window's table shows them, every group and key: label, then
// the columns of seasonTableTitles().
QList<QStringList> seasonTableRows(const ReviewSection& section);
QStringList seasonTableTitles();

// The title of a breakdown as the tables head it: 全体, 競馬場 中山, 馬場 芝, 距離 ~1400, 条件 …, 月 2026-12.
QString sectionTitle(const QString& breakdown);
// The picks of a section in one line: played, passes, pairs, hits and returns of 馬連 and ワイド.
QString picksLine(const PicksTally& picks);

// Win and place return by grade, top adjustment value, marks and favourite as vertical bars.
GraphTexts seasonGraph(const ReviewSection& section);
