#pragma once
// The "&Hunspell/MyThes..." spell check of a whole text: each word the
// language service rejects is shown with its suggestions; the user changes
// it, ignores it or cancels. Changes made before a Cancel stay.
#include "language/core/text_edits.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace cm {

class LanguageService;

class CheckAllTextSession {
public:
    CheckAllTextSession(LanguageService& service, QString text);

    // Moves to the next unknown word; false when the end is passed.
    bool findNext();
    const QString& word() const { return m_word; }
    // Asked of the speller when first wanted (a scan alone needs none).
    const QStringList& suggestions();

    // Replaces the word (counted when the text differs) and moves on.
    bool change(const QString& replacement);
    bool ignore();

    int changedWords() const { return m_changed; }
    const QString& checkedText() const { return m_text; }
    const TextEdits& edits() const { return m_edits; }

private:
    bool known(QStringView word);

    LanguageService& m_service;
    QString m_text;
    qsizetype m_scan = 0;
    qsizetype m_wordStart = 0;
    qsizetype m_delta = 0;
    QString m_word;
    QStringList m_suggestions;
    bool m_suggested = false;
    int m_changed = 0;
    TextEdits m_edits;
    QHash<QString, bool> m_cache; // words repeat: ask the speller once
};

// "Spell Check Complete\r\n<n> words changed" with a real line break.
QString checkAllTextSummary(int changedWords);

class CheckAllTextDriver {
public:
    virtual ~CheckAllTextDriver() = default;
    // Runs the dialog for the session's current word onwards; returns when
    // the text is done or the user cancelled.
    virtual void run(CheckAllTextSession& session) = 0;
};

} // namespace cm
