#pragma once
// The display styles drawn over the desktop's own widget style: Classic
// leaves it alone; Office XP gives flat toolbar buttons with a tinted hot
// frame and menus with an icon band; Windows XP gives rounded, shaded hot
// buttons and shaded toolbars.
#include "appearance/core/display_style.h"

#include <QProxyStyle>

namespace cm {

class SkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of base.
    SkinStyle(QStyle* base, DisplayStyle skin);
    DisplayStyle skin() const { return m_skin; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    bool drawHotButton(const QStyleOption* option, QPainter* painter) const;
    bool drawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    DisplayStyle m_skin;
};

} // namespace cm
