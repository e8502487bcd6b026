#pragma once

#include "app/render/EngineGraph.h"

#include <QStringList>

#include <optional>

// A horse's figures as a line chart, the runs in the order given (latest last), with lines at
// 80, 90 and 100: the bands a handicapper reads a figure against. Only the runs with a figure
// are points; nullopt when fewer than two have one.
std::optional<EngineGraph> figureChart(const QStringList& labels, const QStringList& figures);

// The figure of a past-run cell ("86 ", "72D", "90 |休"); nullopt for a cell without one.
std::optional<int> figureOfCell(const QString& cell);
