#pragma once

#include <QRect>
#include <QString>

namespace gdi {
class DeviceContext;
}

// Draws a bitmap file on a context, as the exported drawDib does.
struct MlDibPlacement {
    int scale = 100;  // percent
    int dpi = 0;  // of the target
    int resolution = 0;  // the image's own dots per inch; 0 fits it into the box
    QRect box;  // device pixels
    bool andCombine = false;  // AND with the page (white leaves it), else copy
    bool stretch = true;  // with resolution 0: fill the box, else keep the aspect ratio, centred
};

// Where the image of that pixel size lands.
QRect mlDibDestination(const MlDibPlacement& placement, QSize source);

// 0, or drawDib's codes: -2 the file cannot be opened, -3 file header short, -4 information header
// or colour table short, -5 pixel data unreadable, -8 no memory for the file, -7 drawing failed.
int mlDrawDibFile(gdi::DeviceContext& dc, const QString& path, const MlDibPlacement& placement);
