#pragma once

#include <QString>

// Runs `pertn render-form ...` from the library that holds it, beside the program: rendering
// needs fonts (QtGui) and the engine, which the other batch commands never load. Called before
// any application object exists, with main()'s arguments; the command's exit code.
int runRenderFormLibrary(int& argc, char* argv[]);

struct GraphTexts;

// Draws the chart through the engine's bitmap page into a PNG, with the library that holds the
// renderer; the reason when it failed, else empty. Needs an application object with fonts.
QString drawGraphPng(const GraphTexts& graph, const QString& png);

// Runs body in an application object with fonts made by the renderer's library, for a batch
// command that draws; before any application object exists, with main()'s arguments.
int runWithFonts(int& argc, char* argv[], int (*body)(void* context), void* context);
