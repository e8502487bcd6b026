/*
 * Keeps a chart on a widget by having the engine draw it into a window context and painting from
 * that context. Setting a graph or resizing runs draw(), which replaces the context and records a
 * failure text; paintEvent only shows the result and never calls the engine. The engine library is
 * loaded at the first draw and kept, even when it could not be loaded.
 */
#include "app/render/GraphView.h"

#include "platform/gdi/WindowDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"

#include <QPainter>

GraphView::GraphView(const QString& engineFolder, QWidget* parent) : QWidget(parent), m_engineFolder(engineFolder)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

GraphView::~GraphView()
{
    releaseWindowContext();
}

void GraphView::releaseWindowContext()
{
    if (m_windowContext)
        gdi::contexts::release(m_windowContext);
    m_windowContext = 0;
}

void GraphView::setGraph(const EngineGraph& graph)
{
    m_graph = graph;
    draw();
    update();
}

void GraphView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // draw() dereferences the graph, so a resize before the first setGraph must not reach it.
    if (m_graph)
        draw();
}

void GraphView::draw()
{
    releaseWindowContext();
    if (!m_engine)
        m_engine = std::make_unique<EngineLibrary>(m_engineFolder);
    if (!m_engine->ok()) {
        m_failure = QStringLiteral("ｸﾞﾗﾌを描けません (%1)").arg(m_engine->missing());
        return;
    }
    // The engine draws into this widget's context; the window the instance names is its top level.
    m_windowContext = gdi::contexts::adopt(std::make_unique<gdi::WindowDC>(*this));
    const int dpi = logicalDpiX();
    const OwnContext reference(dpi);
    const EngineInstance instance(*m_engine,
                                  m_engine->create(ML_KIND_WINDOW, MLHWND(window()->winId()), reference.handle(),
                                                   m_windowContext, 0, 0, nullptr));
    if (instance.handle() <= 0) {
        m_failure = QStringLiteral("ｸﾞﾗﾌを描けません (open error %1)").arg(m_engine->openError());
        return;
    }
    const int32_t rc = drawGraphBox(*m_engine, instance.handle(), *m_graph, size(), dpi);
    m_failure = rc ? QStringLiteral("ｸﾞﾗﾌを描けません (code %1)").arg(rc) : QString();
}

QImage GraphView::image() const
{
    const auto* window = dynamic_cast<const gdi::WindowDC*>(gdi::contexts::find(m_windowContext));
    return window ? window->image() : QImage();
}

void GraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (const auto* window = dynamic_cast<const gdi::WindowDC*>(gdi::contexts::find(m_windowContext)))
        window->present(painter);
    if (!m_failure.isEmpty())
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_failure);
}
