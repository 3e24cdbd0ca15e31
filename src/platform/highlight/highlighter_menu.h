#pragma once
// The "Syntax &Highlighting..." submenu: "(none)" and one checkable item
// per language, the language name in the action's data ("" for none).
#include <QString>

#include <functional>

class QMenu;

namespace cm {

class HighlighterRegistry;

// Clears the menu and fills it; the item of currentLanguage (case ignored),
// or "(none)" when it is empty, is checked. Choosing an item calls onChosen
// with the language name from the action's data, never from its caption.
void fillHighlighterMenu(QMenu* menu, const QString& currentLanguage,
                         const std::function<void(const QString& language)>& onChosen);
void fillHighlighterMenu(QMenu* menu, const QString& currentLanguage,
                         const std::function<void(const QString& language)>& onChosen,
                         const HighlighterRegistry& registry);

} // namespace cm
