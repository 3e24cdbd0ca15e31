#pragma once
// The list of the side panel's pages (and any later list that needs it):
// tab characters inside an entry line up in columns, and each entry is its
// icon at the left edge with the text 4 pixels to its right, 1 pixel below
// the entry's top.
#include <QListWidget>

namespace cm {

// No Q_OBJECT: it adds no signals or properties.
class ListBoxTabs : public QListWidget {
public:
    explicit ListBoxTabs(QWidget* parent = nullptr);

    // Tab stops every this many average character widths.
    static constexpr int kTabStopChars = 8;
    static constexpr int kTextGap = 4;
    // Pixels between tab stops for a font.
    static qreal tabStopDistance(const QFontMetrics& metrics);
};

} // namespace cm
