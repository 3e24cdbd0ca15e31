/*
 * A QListWidget whose delegate draws each entry's text itself so tab characters expand to fixed
 * stops. paint lets the style draw only the background and selection, then places the icon and the
 * text. sizeHint measures with the same tab distance and gap, so painted text fits the reported
 * size. tabStopDistance is the one source of that distance for both.
 */
#include "platform/widgets/list_box_tabs.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace cm {

namespace {

class TabbedEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        const QIcon icon = opt.icon;
        // The style clears the background and draws the selection; we draw the rest.
        opt.text.clear();
        opt.icon = QIcon();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        int x = opt.rect.left();
        if (!icon.isNull()) {
            const QSize size = opt.decorationSize;
            // Selected entries use the selected icon mode and, below, the highlighted text colour,
            // so both stay readable on the selection.
            const QIcon::Mode mode = (opt.state & QStyle::State_Selected) ? QIcon::Selected : QIcon::Normal;
            icon.paint(painter, QRect(QPoint(x, opt.rect.top()), size), Qt::AlignLeft | Qt::AlignTop, mode);
            // With a 16-pixel icon, the text starts 20 pixels from the left edge.
            x += size.width() + ListBoxTabs::kTextGap;
        }
        QTextOption textOption(Qt::AlignLeft | Qt::AlignTop);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(ListBoxTabs::tabStopDistance(opt.fontMetrics));
        const QPalette::ColorRole role =
            (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(role));
        // Text starts one pixel below the top; sizeHint adds that pixel to the height.
        painter->drawText(QRectF(QRect(QPoint(x, opt.rect.top() + 1), opt.rect.bottomRight())), text, textOption);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The distance is rounded because QFontMetrics::size takes whole-pixel tab stops.
        const int tabs = qRound(ListBoxTabs::tabStopDistance(opt.fontMetrics));
        const QSize text = opt.fontMetrics.size(Qt::TextExpandTabs | Qt::TextSingleLine, opt.text, tabs);
        const int icon = opt.icon.isNull() ? 0 : opt.decorationSize.width() + ListBoxTabs::kTextGap;
        // Example: text 100×14 with a 16×16 icon gives 16+4+100+2 = 122 wide and max(15, 16) = 16
        // high.
        return {icon + text.width() + 2, qMax(text.height() + 1, opt.icon.isNull() ? 0 : opt.decorationSize.height())};
    }
};

} // namespace

ListBoxTabs::ListBoxTabs(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TabbedEntryDelegate(this));
    setIconSize(QSize(16, 16));
    setUniformItemSizes(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

qreal ListBoxTabs::tabStopDistance(const QFontMetrics& metrics) {
    // Example: an average character width of 7 pixels gives stops every 56 pixels.
    return qreal(kTabStopChars * metrics.averageCharWidth());
}

} // namespace cm
