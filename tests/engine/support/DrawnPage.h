#pragma once

#include "engine/forms/Form.h"
#include "engine/instance/MlContext.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderTarget.h"
#include "platform/gdi/BitmapDC.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// A form page compiled from its source and drawn straight onto a white bitmap of the printer kind
// (the reference is the drawing context). At the default 1440 pixels per inch one twip is one pixel.
class DrawnPage {
public:
    struct Options {
        int resolution = 1440;
        int scale = 100;
        QSize size{200, 200};
        int colorMode = 1;
        int kind = 2;
        int referenceResolution = 0;  // 0: the drawing resolution
    };

    // `objects` are the object lines of one page of the form compiler's source.
    explicit DrawnPage(const QString& objects) : DrawnPage(objects, Options{}) { }
    DrawnPage(const QString& objects, const Options& options);

    int draw(int part);
    bool isSet(int x, int y) const { return m_dc.pixel(x, y) != QColor(Qt::white); }
    QColor pixel(int x, int y) const { return m_dc.pixel(x, y); }
    const QImage& image() const { return m_dc.image(); }
    gdi::BitmapDC& dc() { return m_dc; }
    MlPage& page() { return *m_form.page(); }
    const MlRenderState& state() const { return m_state; }
    void clear() { m_dc.clear(Qt::white); }
    // The drawing cache the target starts a draw with and keeps after it.
    MlDrawCache& cache() { return m_cache; }

private:
    MlForm m_form;
    gdi::BitmapDC m_dc;
    MlRenderState m_state;
    MlPatternBitmaps m_patterns;
    int m_colorMode;
    MlDrawCache m_cache;
};
