/*
 * Wraps a base style and repaints a few elements to imitate the chosen display style, leaving
 * everything else to the base. Classic changes nothing. Office XP draws flat tool buttons that
 * show a tinted box only when hot, and menu items with an icon band and a framed selection.
 * Windows XP draws rounded gradient tool buttons and gradient toolbars. Colours come from the
 * option's palette, so the look follows light or dark palettes.
 */
#include "appearance/ui/skin_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace cm {

namespace {
// A linear mix per channel: an amountOfA of 0.25 gives a quarter of a and three quarters of b, and
// the result is opaque.
QColor blend(const QColor& a, const QColor& b, qreal amountOfA) {
    return QColor::fromRgbF(a.redF() * amountOfA + b.redF() * (1 - amountOfA),
                            a.greenF() * amountOfA + b.greenF() * (1 - amountOfA),
                            a.blueF() * amountOfA + b.blueF() * (1 - amountOfA));
}
} // namespace

SkinStyle::SkinStyle(QStyle* base, DisplayStyle skin) : QProxyStyle(base), m_skin(skin) {}

bool SkinStyle::drawHotButton(const QStyleOption* option, QPainter* painter) const {
    const QStyle::State s = option->state;
    // Hot means enabled and hovered, pressed or checked; a disabled button never gets a box.
    const bool hot = (s & State_Enabled) && (s & (State_MouseOver | State_Sunken | State_On));
    const QPalette& pal = option->palette;
    // Inset by half a pixel so that a one-pixel pen lands on whole pixels.
    const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    // Only the rounded Windows XP shape needs anti-aliasing.
    painter->setRenderHint(QPainter::Antialiasing, m_skin == DisplayStyle::WindowsXP);
    if (m_skin == DisplayStyle::OfficeXP) {
        // Flat: nothing until hot, then a tinted box with a highlight frame.
        if (hot) {
            // A pressed or checked button gets a stronger tint, 0.45 of the highlight, than
            // hover's 0.25.
            const qreal tint = (s & (State_Sunken | State_On)) ? 0.45 : 0.25;
            painter->setPen(pal.color(QPalette::Highlight));
            painter->setBrush(blend(pal.color(QPalette::Highlight), pal.color(QPalette::Base), tint));
            painter->drawRect(r);
        }
    } else if (hot) {
        const bool down = s & (State_Sunken | State_On);
        const QColor button = pal.color(QPalette::Button);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // Pressing reverses the gradient: darker at the top, lighter at the bottom.
        g.setColorAt(0, down ? button.darker(115) : button.lighter(112));
        g.setColorAt(1, down ? button.lighter(105) : button.darker(108));
        QPainterPath path;
        path.addRoundedRect(r, 3, 3);
        painter->setPen(blend(pal.color(QPalette::Highlight), pal.color(QPalette::Dark), 0.5));
        painter->setBrush(g);
        painter->drawPath(path);
    }
    painter->restore();
    // Always true, so the base style never paints the panel here, and a button that is not hot has
    // no frame.
    return true;
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (m_skin != DisplayStyle::Classic && element == PE_PanelButtonTool && drawHotButton(option, painter))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool SkinStyle::drawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Returning false hands the item back to the base style unchanged.
    if (!item || item->menuItemType == QStyleOptionMenuItem::EmptyArea)
        return false;
    const QPalette& pal = option->palette;
    painter->save();
    // The icon band at the left, as wide as an icon with its margins.
    const int band = pixelMetric(PM_SmallIconSize, option, widget) + 8;
    QRect gutter = option->rect;
    gutter.setWidth(band);
    painter->fillRect(gutter, blend(pal.color(QPalette::Button), pal.color(QPalette::Window), 0.6).darker(104));
    const bool selected = (option->state & State_Selected) && (option->state & State_Enabled);
    if (selected && item->menuItemType != QStyleOptionMenuItem::Separator) {
        painter->setPen(pal.color(QPalette::Highlight));
        painter->setBrush(blend(pal.color(QPalette::Highlight), pal.color(QPalette::Base), 0.25));
        painter->drawRect(QRectF(option->rect).adjusted(1.5, 0.5, -1.5, -0.5));
    }
    painter->restore();
    // The base style draws the text, icon and check on the band, unselected.
    QStyleOptionMenuItem plain(*item);
    // Selection is cleared so that the base style does not paint its own highlight over the framed
    // box.
    plain.state &= ~State_Selected;
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, widget);
    return true;
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    if (m_skin == DisplayStyle::OfficeXP && element == CE_MenuItem && drawMenuItem(option, painter, widget))
        return;
    if (m_skin == DisplayStyle::WindowsXP && element == CE_ToolBar) {
        const QPalette& pal = option->palette;
        QLinearGradient g(option->rect.topLeft(), option->rect.bottomLeft());
        g.setColorAt(0, pal.color(QPalette::Window).lighter(108));
        g.setColorAt(1, pal.color(QPalette::Window).darker(106));
        painter->fillRect(option->rect, g);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

} // namespace cm
