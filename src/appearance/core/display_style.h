#pragma once
// The display styles and document tab styles of the View menu, with the
// values the main window's settings keep for them.
#include <QString>

namespace cm {

class IniFile;

enum class DisplayStyle { Classic, OfficeXP, WindowsXP };
// The document tab bar's styles; the number is the stored WinMDI.Style.
enum class TabStyle { Tabs = 0, Buttons = 1, Flat = 2 };

// What the toolbar skin keeps beside the check marks.
struct SkinValues {
    QString skinType;
    QString shadowStyle;
    QString colorSet;
    bool operator==(const SkinValues&) const = default;
};
SkinValues skinValuesFor(DisplayStyle style);

// The check-mark names, which are the commands' names too.
QString displayStyleName(DisplayStyle style);
QString tabStyleName(TabStyle style);

struct AppearanceSettings {
    DisplayStyle displayStyle = DisplayStyle::Classic;
    TabStyle tabStyle = TabStyle::Flat;
    // Kept as stored: a Qt tab bar has one row and scrolls instead.
    bool multiLine = false;

    // From section "Settings"; what is missing or damaged takes the default.
    void load(const IniFile& ini);
    void save(IniFile& ini) const;
};

} // namespace cm
