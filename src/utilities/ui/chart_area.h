#pragma once
// The cells of the ASCII chart, painted over the headless geometry.
#include "utilities/core/ascii_chart.h"

#include <QWidget>

namespace cm {

class AsciiChartWindow;

class ChartArea : public QWidget {
    Q_OBJECT
public:
    explicit ChartArea(AsciiChartWindow* chart);
    ChartGeometry geometryNow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AsciiChartWindow* m_chart;
};

} // namespace cm
