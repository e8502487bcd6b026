#pragma once

#include "engine/graph/ChartDescription.h"

#include <QRect>

class MlPage;
struct MlRenderTarget;

namespace mlgraph {

// The chart of `kind` into a box in hundredths of a millimetre from the page origin, on the
// target: 0, ML_ERR_MEMORY when the texts cannot be read, or ML_ERR_GRAPH.
int drawGraph(MlRenderTarget& target, int kind, QRect hundredthsMm, const ChartTexts& texts);

// A graph item (BIG content type 13) of a form page, fixed or filled with mlSetFieldGraph.
void drawGraphItem(MlRenderTarget& target, const MlPage& page, int index);

}  // namespace mlgraph
