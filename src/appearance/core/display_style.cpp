/*
 * Maps the display and tab styles to the names and values stored in "Settings", and loads and
 * saves AppearanceSettings there. Each style is stored more than one way: check marks named after
 * the style and a skin type for the display style, check marks and a number for the tab style.
 * load resets to the defaults, then takes the first form it finds, in a fixed order of preference;
 * save writes every form so any reader finds one consistent set.
 */
#include "appearance/core/display_style.h"

#include "platform/storage/ini_file.h"

namespace cm {

namespace {
const QString kSection = QStringLiteral("Settings");
// Array order is priority: when several check marks are true, the first in this order wins.
constexpr DisplayStyle kDisplayStyles[] = {DisplayStyle::Classic, DisplayStyle::OfficeXP, DisplayStyle::WindowsXP};
constexpr TabStyle kTabStyles[] = {TabStyle::Tabs, TabStyle::Buttons, TabStyle::Flat};

QString checkedKey(const QString& name) {
    return name + QStringLiteral("_Checked");
}
} // namespace

SkinValues skinValuesFor(DisplayStyle style) {
    switch (style) {
    case DisplayStyle::Classic:
        // Classic shares the OfficeXP shadow style and colour set and differs only in skin type.
        return {QStringLiteral("sknNone"), QStringLiteral("sOfficeXP"), QStringLiteral("csOfficeXP")};
    case DisplayStyle::OfficeXP:
        return {QStringLiteral("sknOfficeXP"), QStringLiteral("sOfficeXP"), QStringLiteral("csOfficeXP")};
    case DisplayStyle::WindowsXP:
        return {QStringLiteral("sknWindowsXP"), QStringLiteral("sWindowsXP"), QStringLiteral("csWindowsXP")};
    }
    // Reached only by a value outside the enum; the same holds for the empty returns below.
    return {};
}

QString displayStyleName(DisplayStyle style) {
    switch (style) {
    case DisplayStyle::Classic:
        return QStringLiteral("Classic");
    case DisplayStyle::OfficeXP:
        return QStringLiteral("OfficeXP");
    case DisplayStyle::WindowsXP:
        return QStringLiteral("WindowsXP");
    }
    return {};
}

QString tabStyleName(TabStyle style) {
    switch (style) {
    case TabStyle::Tabs:
        return QStringLiteral("ITabs");
    case TabStyle::Buttons:
        return QStringLiteral("IButtons");
    case TabStyle::Flat:
        return QStringLiteral("IFlat");
    }
    return {};
}

void AppearanceSettings::load(const IniFile& ini) {
    // The check marks decide; without one checked the skin type still tells.
    *this = AppearanceSettings{};
    bool found = false;
    for (DisplayStyle s : kDisplayStyles)
        if (!found && ini.readBool(kSection, checkedKey(displayStyleName(s)), false)) {
            displayStyle = s;
            found = true;
        }
    const QString skinType = ini.readString(kSection, QStringLiteral("Skin_SkinType"));
    for (DisplayStyle s : kDisplayStyles)
        if (!found && skinType.compare(skinValuesFor(s).skinType, Qt::CaseInsensitive) == 0) {
            displayStyle = s;
            found = true;
        }

    // The stored style number is what the bar shows; the radio items follow it.
    const int style = ini.readInt(kSection, QStringLiteral("WinMDI_Style"), -1);
    found = false;
    for (TabStyle s : kTabStyles)
        if (style == int(s)) {
            tabStyle = s;
            found = true;
        }
    for (TabStyle s : kTabStyles)
        if (!found && ini.readBool(kSection, checkedKey(tabStyleName(s)), false)) {
            tabStyle = s;
            found = true;
        }
    multiLine = ini.readBool(kSection, QStringLiteral("WinMDI_MultiLine"), false);
}

void AppearanceSettings::save(IniFile& ini) const {
    // Exactly one of the three check marks is written true, so load finds it without reaching the
    // skin type.
    for (DisplayStyle s : kDisplayStyles)
        ini.writeBool(kSection, checkedKey(displayStyleName(s)), s == displayStyle);
    const SkinValues skin = skinValuesFor(displayStyle);
    ini.writeString(kSection, QStringLiteral("Skin_SkinType"), skin.skinType);
    ini.writeString(kSection, QStringLiteral("Skin_ShadowStyle"), skin.shadowStyle);
    ini.writeString(kSection, QStringLiteral("Skin_ColorSet"), skin.colorSet);
    for (TabStyle s : kTabStyles)
        ini.writeBool(kSection, checkedKey(tabStyleName(s)), s == tabStyle);
    // The enum's own value: 0 for Tabs, 1 for Buttons, 2 for Flat.
    ini.writeInt(kSection, QStringLiteral("WinMDI_Style"), int(tabStyle));
    ini.writeBool(kSection, QStringLiteral("WinMDI_MultiLine"), multiLine);
}

} // namespace cm
