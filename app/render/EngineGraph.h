#pragma once

#include "app/render/EngineInstance.h"
#include "app/render/EngineLibrary.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <variant>

// A chart as the engine's mlDrawGraph takes it: the kind and its five texts in CP932.
struct EngineGraph {
    int kind = 0;
    QByteArray values;
    QByteArray fonts;
    QByteArray axis;
    QByteArray series;
    QByteArray categories;
};

// The engine's texts of a chart given in Unicode.
EngineGraph engineGraphOf(int kind, const QString& values, const QString& fonts, const QString& axis,
                          const QString& series, const QString& categories);

// A device context of our own in the process-wide table, released when it goes: the reference
// (and, for a bitmap page, the first drawing) context of an instance that needs no printer.
class OwnContext {
public:
    explicit OwnContext(int dpi);
    ~OwnContext();
    OwnContext(const OwnContext&) = delete;
    OwnContext& operator=(const OwnContext&) = delete;
    int32_t handle() const { return m_handle; }

private:
    int32_t m_handle;
};

// Draws the chart on a page of `pixels` at `dpi` through the engine's bitmap instance and reads
// the page back; the page, or what failed.
std::variant<QImage, QString> drawGraphPage(const EngineLibrary& engine, const EngineGraph& graph, QSize pixels,
                                            int dpi);

// Draws the chart into the box of the instance's page; 0 or the engine's code of the failing call.
int32_t drawGraphBox(const EngineLibrary& engine, int32_t handle, const EngineGraph& graph, QSize pixels, int dpi);
