#pragma once
// The thin strip at the compare window's right edge: a position marker and
// a map of where the coloured lines lie in the whole aligned view.
#include <QWidget>

namespace cm {

class CodeEditor;

class CompareOverview : public QWidget {
    Q_OBJECT
public:
    static constexpr int StripWidth = 19;
    static constexpr int MarkerWidth = 6;
    CompareOverview(CodeEditor* view, QWidget* parent = nullptr);

    // The map's line positions; an empty view gives none.
    static int mapY(int line, int lineCount, int height);
    static int markerY(int topLine, int visibleLines, int lineCount, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CodeEditor* view_;
};

} // namespace cm
