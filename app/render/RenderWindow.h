#pragma once

#include <QWidget>

// The window a bitmap instance is measured against: never shown, it reports the resolution the
// page is rendered at, so the engine's memory bitmap takes that resolution from it.
class RenderWindow : public QWidget {
public:
    explicit RenderWindow(int dpi);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_dpi;
};
