#pragma once

#include "engine/graph/ChartDescription.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace mlgraph {

// A form's graph item turned into a chart kind and the five texts.
struct GraphItem {
    int kind = 0;
    ChartTexts texts;
};

// From the item's TAB-separated definition: its settings tokens, then for a fixed item
// (`fieldValue` none) the values that follow them, else the field's stored value. None for a
// definition without a kind.
std::optional<GraphItem> graphItem(QByteArrayView definition, const std::optional<QByteArray>& fieldValue);

// The tables of the settings tokens.
std::uint32_t itemColor(int index);
int itemFill(int index);
int itemPen(int index);
// The face of a font number token (CP932); a token that is not a listed number is the face itself.
QByteArray itemFace(const QByteArray& token);

}  // namespace mlgraph
