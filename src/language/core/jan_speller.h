#pragma once
// The dictionary spell checker: the main and user word lists, and a check of
// a text one unknown word at a time. The dialog that asks the user reaches
// the check through SpellerDialogDriver, so tests answer it.
#include "language/core/speller_dictionary.h"
#include "language/core/text_edits.h"

#include <QString>

namespace cm {

class TjanSpeller;

// One running check: the checked copy of the text, the scan position and the
// current unknown word. Every action moves on to the next unknown word and
// returns false when none is left.
class SpellerSession {
public:
    SpellerSession(TjanSpeller& speller, QString text);

    // Finds the next unknown word from the scan position on.
    bool findNext();
    bool hasWord() const { return m_wordEnd > m_wordStart; }
    QString word() const;
    // The 75 characters of the checked text that start at the word.
    QString context() const;

    bool skip();
    // Empty replacement: nothing happens (true, the word stays current).
    bool change(const QString& replacement);
    // Adds the text (lower-cased) to the user dictionary; empty: nothing happens.
    bool add(const QString& text);
    bool canAdd() const;

    const QString& checkedText() const { return m_text; }
    // The changes made, relative to the text the check started with.
    const TextEdits& edits() const { return m_edits; }

private:
    TjanSpeller& m_speller;
    QString m_text;
    qsizetype m_scan = 0;
    qsizetype m_wordStart = 0;
    qsizetype m_wordEnd = 0;
    qsizetype m_delta = 0; // checked text position minus original position
    TextEdits m_edits;
};

class SpellerDialogDriver {
public:
    virtual ~SpellerDialogDriver() = default;
    // Shows the dialog for the session's current word; true when it closed
    // with OK (end of text or "Skip All"), false for Cancel.
    virtual bool run(SpellerSession& session) = 0;
};

enum class SpellCheckOutcome { NoDictionary, Ok, Cancelled };

struct SpellCheckResult {
    SpellCheckOutcome outcome = SpellCheckOutcome::Ok;
    TextEdits edits;    // to apply to the text (empty after Cancel)
    QString writeError; // the user dictionary could not be written
};

class TjanSpeller {
public:
    // A missing or unreadable file leaves the dictionary empty.
    void LoadMainDictionary(const QString& fileName);
    void LoadUserDictionary(const QString& fileName);

    SpellCheckResult CheckText(const QString& text, SpellerDialogDriver& dialog);

    bool isKnown(QStringView word) const;
    const SpellerDictionary& mainDictionary() const { return m_main; }
    const SpellerDictionary& userDictionary() const { return m_user; }
    const QString& userFileName() const { return m_userFileName; }
    bool userModified() const { return m_userModified; }
    bool addUserWord(const QString& word);
    // Writes the user dictionary when words were added; false with error set
    // when that failed (the words stay in memory for a later try).
    bool saveUserDictionary(QString* error);

private:
    SpellerDictionary m_main;
    SpellerDictionary m_user;
    QString m_userFileName;
    bool m_userModified = false;
    bool m_userUnreadable = false; // never overwrite a file we could not read
};

} // namespace cm
