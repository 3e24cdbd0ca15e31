/*
 * Recolours monochrome theme icons. An icon engine wraps the original icon, renders it at the
 * requested device-pixel size, and floods every painted pixel with one colour while keeping its
 * alpha. tintSymbolicIcons walks the command registry and looks each command's icon up in the
 * theme, falling back to the name with "-symbolic" appended. It swaps in the tinted version only
 * when the icon found has a name ending in "-symbolic".
 */
#include "appearance/ui/symbolic_icons.h"

#include "platform/shell/command_registry.h"

#include <QAction>
#include <QIconEngine>
#include <QPainter>

namespace cm {

namespace {
class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(const QIcon& base, const QColor& color) : m_base(base), m_color(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Renders at the painter's device pixel ratio and marks the pixmap with it, so the pixmap
        // fills rect in logical pixels while staying sharp on high-density screens.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pixmap = scaledPixmap(rect.size() * scale, mode, state, scale);
        pixmap.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, pixmap);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // size is in device pixels already: the SVG is rendered at that size, so it stays sharp.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        // Always fetched in Normal mode: the disabled look comes from the 0.4 alpha below, not
        // from the base icon's own greyed pixmap.
        QPixmap pixmap = m_base.pixmap(size, QIcon::Normal, state);
        if (pixmap.isNull())
            return pixmap;
        QPainter p(&pixmap);
        // SourceIn keeps each pixel's alpha and replaces its colour, so every drawn pixel takes
        // the tint and transparent ones stay transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor color = m_color;
        if (mode == QIcon::Disabled)
            color.setAlphaF(0.4);
        p.fillRect(QRect(QPoint(0, 0), pixmap.size()), color);
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_base.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return m_base.availableSizes(mode, state);
    }
    QString iconName() override { return m_base.name(); }
    QIconEngine* clone() const override { return new TintedIconEngine(m_base, m_color); }
    QString key() const override { return QStringLiteral("cm-tinted"); }

private:
    QIcon m_base;
    QColor m_color;
};
} // namespace

QIcon tintedIcon(const QIcon& icon, const QColor& color) {
    return QIcon(new TintedIconEngine(icon, color));
}

bool isSymbolicIcon(const QIcon& icon) {
    return icon.name().endsWith(QLatin1String("-symbolic"));
}

void tintSymbolicIcons(CommandRegistry& commands, const QColor& color) {
    for (CommandId id : commands.ids()) {
        QAction* action = commands.action(id);
        const Command* command = commands.find(id);
        if (!command || command->iconName.isEmpty())
            continue;
        // Always from the theme again: a second tint must not tint a tinted icon.
        QIcon icon = QIcon::fromTheme(command->iconName);
        // A theme without the plain name may still have the "-symbolic" variant; icons that are
        // not symbolic keep whatever icon the action already has.
        if (icon.isNull())
            icon = QIcon::fromTheme(command->iconName + QStringLiteral("-symbolic"));
        if (isSymbolicIcon(icon))
            action->setIcon(tintedIcon(icon, color));
    }
}

} // namespace cm
