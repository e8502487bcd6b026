#pragma once

#include <cstdint>

// A chart to draw into a PNG, as the program hands it to the library pertn_render: the kind and
// the five texts of the engine's graph in CP932, the page's size in pixels and its resolution,
// and the PNG's path (local 8-bit).
extern "C" struct PertnGraphRequest {
    int32_t kind;
    const char* values;
    const char* fonts;
    const char* axis;
    const char* series;
    const char* categories;
    int32_t width;
    int32_t height;
    int32_t dpi;
    const char* png;
};

// pertnDrawGraph(request, folder, failure, failureSize): 0 when the PNG was written; otherwise 1
// and the reason in failure (UTF-8, cut to failureSize - 1 bytes). `folder` holds the engine.
using PertnDrawGraph = int (*)(const PertnGraphRequest* request, const char* folder, char* failure, int failureSize);
// pertnWithFonts(argc, argv, body, context): runs body(context) in an application object with fonts,
// offscreen, made for it when there is none; body's result.
using PertnWithFonts = int (*)(int* argc, char** argv, int (*body)(void* context), void* context);
