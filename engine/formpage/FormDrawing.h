#pragma once

struct MlRenderTarget;

// The parts of a page that mlDrawForm draws.
enum class MlDrawPart { All = 1, Fixed = 2, Variable = 3 };

// Draws the target's loaded page: saves the drawing state of the contexts, walks the draw list
// (groups with their members, each object filtered by the part), and restores the state.
// Invalid and damaged objects of the draw list are reported in a "Draw Error" message box and
// skipped. Returns 0, or -2 for a part outside 1 to 3 and for a walk that failed.
int drawFormPage(MlRenderTarget& target, int part);
