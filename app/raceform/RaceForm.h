#pragma once

#include <QList>
#include <QString>

#include <array>

class CKaisai;
class CRace;
class CRForm01;
struct RaceEvaluation;

// What the speed index window's list shows of one runner: its five figure cells (the latest run
// first), its adjustment value and its evaluation, as displayed.
struct RaceFormListRow {
    std::array<QString, 5> cells;
    QString tyosei;
    QString hyoka;
    QString sirusi;  // the user's mark, ◎ … ×, or empty
};

// The list rows of a race's evaluation: the texts the window displays for it.
QList<RaceFormListRow> raceFormListRows(const RaceEvaluation& evaluation);

// Fills an empty record with the printed race form of a race: the headings from the race, the
// runners from the race card, their horses (those of the evaluation) and the list rows, the picks
// as the window shows them, the ages counted in the race's year; with our texts beside the form's
// own (the frames, the rest since the last run, what a newspaper shows of each past run).
void fillRaceForm(CRForm01& record, const CKaisai& kaisai, const CRace& race, const RaceEvaluation& evaluation,
                  const QList<RaceFormListRow>& rows, const QString& kaime);
