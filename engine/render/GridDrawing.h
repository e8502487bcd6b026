#pragma once

class MlPage;
struct MlRenderTarget;

// Draws the GRID record at `index` of the page: its stored rows cell by cell and its lines.
// A grid without any stored row draws nothing.
void drawGridObject(MlRenderTarget& target, const MlPage& page, int index);
