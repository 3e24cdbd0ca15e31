#pragma once
// The picture on the margins page: a sheet with the body, the header and
// footer bands and the gutter, so the names of the edits mean something.
#include <QWidget>

namespace cm {

class MarginsPicture : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {260, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace cm
