#pragma once
// The plain pages of the "Configuration" dialog: each builds its controls
// from the dialog's working values and adds the steps that write them back.
#include "preferences/core/preferences_options.h"
#include "preferences/ui/page_builder.h"

class QWidget;

namespace cm {

// Check marks of the main window's quick-settings menu, by command name.
struct QuickMarks {
    bool noConfirmation = false;
    bool checkIfFileExists = true;
    bool alwaysOpenHex = true;
    bool saveOnExit = true;
    bool showFullPath = false;
    bool hex2Text = true;
};

QWidget* makeGeneralPage(PreferencesOptions& o, QuickMarks& quick, StoreSteps& stores);
QWidget* makeDisplayPage(EditorOptions& e, StoreSteps& stores);
QWidget* makeEditorPage(PreferencesOptions& o, QuickMarks& quick, StoreSteps& stores);
QWidget* makeHexPage(QuickMarks& quick, StoreSteps& stores);
QWidget* makeCaretPage(EditorOptions& e, StoreSteps& stores);
QWidget* makeGutterPage(EditorOptions& e, StoreSteps& stores);
QWidget* makeBookmarksPage(PreferencesOptions& o, StoreSteps& stores);
QWidget* makeSpellingPage(PreferencesOptions& o, StoreSteps& stores);
// A page whose feature is not part of this dialog yet: says what belongs there.
QWidget* makePlaceholderPage(const QString& text);

} // namespace cm
