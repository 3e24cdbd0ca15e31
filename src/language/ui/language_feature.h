#pragma once
// The language tools in the "E&xecute" menu: the dictionary spell checker,
// "&AutoCorrect" (and auto-correct while typing in every editor), and the
// "&Hunspell/MyThes..." submenu with spelling, anagrams and synonyms.
#include "language/core/anagrams.h"
#include "language/core/auto_correct.h"
#include "language/core/jan_speller.h"
#include "language/core/language_service.h"
#include "platform/shell/feature_module.h"

#include <memory>

namespace cm {

class Editor;

class LanguageFeature : public FeatureModule {
    Q_OBJECT
public:
    LanguageFeature();
    ~LanguageFeature() override;

    void install(FeatureHost& host) override;
    void shutdown() override;

    TjanSpeller& speller() { return m_speller; }
    // The preferences edit the engine; shutdown writes it when it changed.
    AutoCorrectEngine& autoCorrect() { return m_autoCorrect; }
    // Loads the main and user dictionaries named by "DictionaryFile".
    void loadDictionaries();
    // Replaces the Hunspell/MyThes service (tests) and the anagram index file.
    void setLanguageService(std::unique_ptr<LanguageService> service);
    void setAnagramIndexFile(const QString& path) {
        m_indexFile = path;
        m_indexTried = false;
    }

private:
    QString dictionarySetting() const;
    LanguageService& service();
    void spellChecker();
    void autoCorrectAll();
    void spellCheck();
    void anagrams();
    void synonyms();
    void showWordList(Editor* editor, const QString& caption, const QString& insertCaption, const QStringList& results);
    void unavailable(const QString& text);

    FeatureHost* m_host = nullptr;
    TjanSpeller m_speller;
    QString m_dictionaryFile;
    AutoCorrectEngine m_autoCorrect;
    AutoCorrectEngine m_autoCorrectLoaded; // to tell whether it changed
    std::unique_ptr<LanguageService> m_service;
    AnagramIndex m_index;
    QString m_indexFile;
    bool m_indexTried = false;
};

} // namespace cm
