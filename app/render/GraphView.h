#pragma once

#include "app/render/EngineGraph.h"

#include <QWidget>

#include <memory>
#include <optional>

// A chart drawn by the engine's graph in a window instance on this widget, drawn again at
// every size. Without the engine, or when the engine refuses the chart, the widget says so.
class GraphView : public QWidget {
public:
    // engineFolder: where the engine library MLREPORT is.
    explicit GraphView(const QString& engineFolder, QWidget* parent = nullptr);
    ~GraphView() override;

    void setGraph(const EngineGraph& graph);
    // What went wrong the last time the chart was drawn; empty after a chart was drawn.
    const QString& failure() const { return m_failure; }
    // The chart as last drawn (white where nothing was).
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw();
    void releaseWindowContext();

    QString m_engineFolder;
    std::unique_ptr<EngineLibrary> m_engine;
    std::optional<EngineGraph> m_graph;
    int32_t m_windowContext = 0;
    QString m_failure;
};
