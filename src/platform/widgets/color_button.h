#pragma once
// A colour picker button: drops down 20 swatches (4 columns x 5 rows) and
// "&Other" for the full colour dialog. Shared by every colour setting.
#include <QColor>
#include <QToolButton>
#include <array>

class QMenu;

namespace cm {

class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Does not emit colorChanged: that signal means the user chose.
    void setColor(const QColor& color);

    static const std::array<QColor, 20>& swatches();

signals:
    void colorChanged(const QColor& color);

private:
    void choose(const QColor& color);
    void chooseOther();
    void updateIcon();
    QMenu* buildMenu();

    QColor m_color{Qt::black};
    QMenu* m_menu = nullptr;
};

} // namespace cm
