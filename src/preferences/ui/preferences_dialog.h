#pragma once
// "Configuration": fourteen pages listed beside a stack (a tab row would
// not wrap), working on copies that OK writes back.
#include "preferences/core/preferences_options.h"
#include "preferences/ui/pref_pages.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace cm {

class AutoCorrectPage;
class FeatureHost;
class HighlighterPage;
class KeyboardPage;

class TPrefForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrefForm(FeatureHost& host, QWidget* parent = nullptr);

    QListWidget* PageList;
    QStackedWidget* PageControl;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;
    HighlighterPage* highlighterPage() const { return m_highlighters; }
    KeyboardPage* keyboardPage() const { return m_keyboard; }
    AutoCorrectPage* autoCorrectPage() const { return m_autoCorrect; }

    // The working values as loaded (tests, and the pages' own reading).
    const PreferencesOptions& options() const { return m_options; }
    // Collects the pages and writes everything back, step by step: a failing
    // step is reported and the others still run.
    void apply();

    void done(int result) override;

private:
    void loadQuickMarks();
    void storeQuickMarks();
    void applyToDocuments();
    QWidget* searchCombo() const;
    void showHelp();
    void addPage(QWidget* page);

    FeatureHost& m_host;
    PreferencesOptions m_options;
    bool m_readOnlyLoaded = false;
    bool m_insertModeLoaded = true;
    QuickMarks m_quick;
    StoreSteps m_stores;
    StoreSteps m_hexRuns;
    AutoCorrectPage* m_autoCorrect = nullptr;
    HighlighterPage* m_highlighters = nullptr;
    KeyboardPage* m_keyboard = nullptr;
};

} // namespace cm
