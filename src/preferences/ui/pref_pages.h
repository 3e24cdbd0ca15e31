#pragma once
// The plain pages of the "Configuration" dialog: each builds its controls
// from the dialog's working values and adds the steps that write them back.
#include "preferences/core/preferences_options.h"
#include "preferences/ui/page_builder.h"

class QWidget;

namespace cm {

class CommandRegistry;
class FeatureHost;

// Check marks of the main window's quick-settings menu, by command name.
struct QuickMarks {
    bool noConfirmation = false;
    bool checkIfFileExists = true;
    bool alwaysOpenHex = true;
    bool saveOnExit = true;
    bool showFullPath = false;
    bool hex2Text = true;
};

QWidget* makeGeneralPage(PreferencesOptions& o, QuickMarks& quick, StoreSteps& stores, FeatureHost& host);
QWidget* makeDisplayPage(PreferencesOptions& o, StoreSteps& stores);
QWidget* makeEditorPage(PreferencesOptions& o, QuickMarks& quick, StoreSteps& stores, FeatureHost& host);
// The hex view settings are the main window's menu groups: each list shows
// the checked item; OK checks the chosen one and runs its command.
QWidget* makeHexPage(CommandRegistry& commands, QuickMarks& quick, StoreSteps& stores, StoreSteps& runs,
                     bool hasDocument);
QWidget* makeCaretPage(EditorOptions& e, StoreSteps& stores);
QWidget* makeGutterPage(EditorOptions& e, StoreSteps& stores);
QWidget* makeBookmarksPage(PreferencesOptions& o, StoreSteps& stores);
QWidget* makeSpellingPage(PreferencesOptions& o, StoreSteps& stores);
// "Templates" (the completion proposal) and "Code Completion" (word auto-completion).
QWidget* makeTemplatesPage(PreferencesOptions& o, StoreSteps& stores);
QWidget* makeCodeCompletionPage(PreferencesOptions& o, StoreSteps& stores);
// A page whose feature is not part of this dialog yet: says what belongs there.
QWidget* makePlaceholderPage(const QString& text);

} // namespace cm
