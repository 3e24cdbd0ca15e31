#pragma once
// Which of the editor control's margins, markers and indicators belong to
// whom. The editor keeps its own (bookmarks and line numbers, the current
// line's indicator); a feature asks for more under its name and gets the
// same numbers on every later call, so it can ask again after the template
// was re-applied.
#include <QHash>
#include <QString>

namespace cm {

class EditorSlots {
public:
    enum class Kind { Margin, Marker, Indicator };
    // Margins 0-1 (bookmarks, numbers), markers 0-9 (bookmarks) and indicator 8
    // (the current line) are the editor's; 0-7 of the indicators are the
    // highlighters'; markers 25-31 are kept for folding.
    static constexpr int kFirstMargin = 2, kLastMargin = 7;
    static constexpr int kFirstMarker = 10, kLastMarker = 24;
    static constexpr int kFirstIndicator = 9, kLastIndicator = 31;

    // The number owner holds of that kind (name is the owner's own label, so
    // one feature may hold several); -1 when every number is taken.
    int allocate(Kind kind, const QString& owner);
    // -1 when owner holds none.
    int find(Kind kind, const QString& owner) const;
    bool isAllocated(Kind kind, int number) const;
    // The highest margin number in use, for sizing the control.
    int marginCount() const;

private:
    QHash<QString, int> m_taken[3];
};

} // namespace cm
