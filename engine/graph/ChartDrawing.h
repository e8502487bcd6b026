#pragma once

#include "engine/graph/ChartDescription.h"

#include <QRect>

struct MlRenderTarget;

namespace mlgraph {

// Draws the chart into `box` (device pixels of the target's drawing context): 0, or ML_ERR_GRAPH
// for an inconsistent description or a pen or brush the tables do not have; what was drawn before
// a failure stays. The context's pen, brush, font, colours and background mode are put back.
int drawChart(MlRenderTarget& target, const ChartDescription& chart, QRect box);

}  // namespace mlgraph
