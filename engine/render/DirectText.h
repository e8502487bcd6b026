#pragma once

#include <QByteArrayView>

struct MlRenderTarget;
struct MlTextStyle;

// mlDrawText's drawing: the text laid out and drawn as a form TEXT is, on a transparent
// background, with the objects and colours of both contexts put back afterwards.
void mlDrawDirectText(MlRenderTarget& target, const MlTextStyle& style, QByteArrayView text);
