/*
 * A drop-down colour button. The constructor builds one popup menu, kept in m_menu, that holds a
 * grid of swatch buttons and an Other button. Every user pick goes through choose, which hides the
 * menu, stores the colour, redraws the icon and emits colorChanged only when the colour actually
 * changed. setColor updates silently, so code can load a stored setting without it counting as the
 * user's choice.
 */
#include "color_button.h"

#include "bgr_color.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace cm {

namespace {

constexpr int kColumns = 4;

QIcon swatchIcon(const QColor& color, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The fill is inset by one pixel so the dotted gray border drawn on the outer edge stays
    // visible around any colour, including white.
    painter.fillRect(pixmap.rect().adjusted(1, 1, -1, -1), color);
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

// Built once on first call from the fixed BGR table and shared by every button after that.
const std::array<QColor, 20>& ColorButton::swatches() {
    // Stored as 0x00BBGGRR like every colour in the settings.
    static const std::array<QColor, 20> colors = [] {
        const int bgr[20] = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0xBFD7BF, 0x000000, 0x00007F,
                             0x007F00, 0x7F0000, 0xEFBF9F, 0xBFBFBF, 0x00FFFF, 0xFFFF00, 0xFF00FF,
                             0xEFF7FF, 0x7F7F7F, 0x007F7F, 0x7F7F00, 0x7F007F, 0x9F9F9F};
        std::array<QColor, 20> out;
        for (int i = 0; i < 20; ++i)
            out[size_t(i)] = bgrToColor(bgr[i]);
        return out;
    }();
    return colors;
}

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(QSize(40, 14));
    setMenu(buildMenu());
    updateIcon();
}

void ColorButton::setColor(const QColor& color) {
    // Invalid colours and the current colour are ignored, so the icon is not redrawn for nothing.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    updateIcon();
}

void ColorButton::choose(const QColor& color) {
    m_menu->hide();
    if (!color.isValid())
        return;
    // This is checked before setColor because afterwards m_color already equals color.
    const bool changed = color != m_color;
    setColor(color);
    if (changed)
        emit colorChanged(m_color);
}

void ColorButton::chooseOther() {
    // The popup closes before the modal dialog runs. A cancelled dialog returns an invalid colour,
    // which changes nothing.
    m_menu->hide();
    const QColor chosen = QColorDialog::getColor(m_color, this);
    if (chosen.isValid())
        choose(chosen);
}

void ColorButton::updateIcon() {
    setIcon(swatchIcon(m_color, iconSize()));
}

QMenu* ColorButton::buildMenu() {
    m_menu = new QMenu(this);
    auto* panel = new QWidget(m_menu);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const auto& colors = swatches();
    for (int i = 0; i < int(colors.size()); ++i) {
        auto* swatch = new QToolButton(panel);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        swatch->setAutoRaise(true);
        swatch->setIconSize(QSize(18, 18));
        swatch->setIcon(swatchIcon(colors[size_t(i)], swatch->iconSize()));
        swatch->setToolTip(colors[size_t(i)].name());
        const QColor color = colors[size_t(i)];
        // Each swatch captures its own colour by value, so a click chooses that colour even though
        // the loop has moved on.
        connect(swatch, &QToolButton::clicked, this, [this, color] { choose(color); });
        // Row and column come from the index: with 4 columns, swatch 6 goes to row 1, column 2,
        // and the 20 swatches fill 5 rows.
        grid->addWidget(swatch, i / kColumns, i % kColumns);
    }
    layout->addLayout(grid);
    auto* other = new QPushButton(tr("&Other"), panel);
    other->setObjectName(QStringLiteral("other"));
    connect(other, &QPushButton::clicked, this, &ColorButton::chooseOther);
    layout->addWidget(other);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(panel);
    m_menu->addAction(action);
    return m_menu;
}

} // namespace cm
