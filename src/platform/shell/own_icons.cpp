/*
 * Builds the program's icon and the icons of commands. commandIcon() tries the desktop theme's
 * icon, then its "-symbolic" variant, then the program's own SVGs, which come as a light and a
 * dark variant. The own icons are drawn through OwnIconEngine, which picks the variant from the
 * application palette each time it draws.
 */
#include "platform/shell/own_icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

namespace cm {

namespace {

QString ownIconPath(const QString& name, bool dark) {
    // The variant is a folder, so one name gives two paths: light and dark.
    return QStringLiteral(":/calamint/icons/actions/%1/%2.svg").arg(dark ? u"dark" : u"light", name);
}

bool darkPalette() {
    // A window colour whose lightness is below 128 (on Qt's 0–255 scale) counts as a dark palette.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// Picks the variant when drawn, so a palette changed later is followed.
class OwnIconEngine : public QIconEngine {
public:
    explicit OwnIconEngine(const QString& name) : m_name(name) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        current().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return current().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The size passed in is in device pixels; dividing by scale gives the logical size, so
        // 64x64 at scale 2 asks for a 32x32 pixmap at scale 2.
        return current().pixmap(size / scale, scale, mode, state);
    }
    // SVGs scale to any size, so the requested size is reported unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QString iconName() override { return m_name; }
    QIconEngine* clone() const override { return new OwnIconEngine(m_name); }
    QString key() const override { return QStringLiteral("cm-own"); }

private:
    // A new QIcon is made on each call, so a palette change shows on the next draw.
    QIcon current() const { return QIcon(ownIconPath(m_name, darkPalette())); }

    QString m_name;
};

} // namespace

QIcon programIcon() {
    QIcon icon(QStringLiteral(":/calamint/icons/calamint.svg"));
    // The PNGs give ready-made sizes next to the scalable SVG.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/calamint/icons/calamint-%1.png").arg(size), QSize(size, size));
    return icon;
}

bool hasOwnIcon(const QString& name) {
    // An own icon counts only when both the light and the dark variant exist.
    return QFile::exists(ownIconPath(name, false)) && QFile::exists(ownIconPath(name, true));
}

QIcon commandIcon(const QString& name) {
    if (name.isEmpty())
        return {};
    // Themes that ship only the monochrome variants name them "-symbolic".
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull())
        icon = QIcon::fromTheme(name + QStringLiteral("-symbolic"));
    // A name found neither in the theme nor among the own icons gives a null icon.
    if (icon.isNull() && hasOwnIcon(name))
        icon = QIcon(new OwnIconEngine(name));
    return icon;
}

} // namespace cm
