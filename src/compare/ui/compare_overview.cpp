/*
 * Paints a strip beside one view: a black position marker in the left MarkerWidth pixels, and a
 * 2-pixel mark for each line that is not window-coloured. Lines map linearly to strip height. A
 * click scrolls so the clicked line is centred.
 */
#include "compare/ui/compare_overview.h"

#include "compare/ui/code_editor.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace cm {

CompareOverview::CompareOverview(CodeEditor* view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("OverviewStrip"));
    setFixedWidth(StripWidth);
}

int CompareOverview::mapY(int line, int lineCount, int height) {
    if (lineCount <= 0)
        return -1;
    return int(std::lround(double(line) * (double(height) / lineCount)));
}

// The marker tracks the middle visible line. For example, top 100 with 40 visible, 1000 lines and
// 500 pixels gives (20 + 100) × 500 / 1000 = 60.
int CompareOverview::markerY(int topLine, int visibleLines, int lineCount, int height) {
    if (lineCount <= 0)
        return -1;
    return int((int64_t(visibleLines) / 2 + topLine) * height / lineCount);
}

void CompareOverview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor window = colorFromRef(view_->Color());
    p.fillRect(rect(), window);
    const TLines& lines = view_->Lines();
    const int count = lines.Count();
    const QRect map(MarkerWidth, 0, width() - MarkerWidth, height());
    for (int a = 0; a < count; ++a) {
        const ColorRef c = lines.GetLineObj(a).BackColor;
        if (c != view_->Color())
            p.fillRect(QRect(map.left(), mapY(a, count, height()), map.width(), 2), colorFromRef(c));
    }
    // max keeps a zero line height from dividing by zero.
    const int visible = view_->viewport()->height() / std::max(1, view_->LineHeight());
    const int y = markerY(view_->TopLine(), visible, count, height());
    if (y >= 0)
        p.fillRect(QRect(0, y, MarkerWidth, 2), Qt::black);
}

void CompareOverview::mousePressEvent(QMouseEvent* event) {
    const int count = view_->Lines().Count();
    if (count > 0 && height() > 0)
        view_->SetTopLine(int(int64_t(event->position().y()) * count / height()) - view_->VisibleLines() / 2);
}

} // namespace cm
