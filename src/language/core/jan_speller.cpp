/*
 * TjanSpeller holds a main and a user word list. SpellerSession walks a text's words, stops at
 * each one neither list knows, and records replacements as edits against the original text.
 * CheckText refuses to run without a main dictionary and runs the dialog driver only when a first
 * unknown word exists. It then writes added user words back through safeSave.
 */
#include "language/core/jan_speller.h"

#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"

namespace cm {

namespace {
constexpr qsizetype kContextLength = 75;
} // namespace

SpellerSession::SpellerSession(TjanSpeller& speller, QString text) : m_speller(speller), m_text(std::move(text)) {}

bool SpellerSession::findNext() {
    qsizetype start = 0, end = 0;
    while (nextAsciiWord(m_text, m_scan, &start, &end)) {
        m_scan = end;
        if (!m_speller.isKnown(QStringView(m_text).mid(start, end - start))) {
            m_wordStart = start;
            m_wordEnd = end;
            return true;
        }
    }
    m_scan = m_text.size();
    m_wordStart = m_wordEnd = 0;
    return false;
}

QString SpellerSession::word() const {
    return m_text.mid(m_wordStart, m_wordEnd - m_wordStart);
}

QString SpellerSession::context() const {
    // Up to 75 characters from the word's start; fewer near the end of the text.
    return m_text.mid(m_wordStart, kContextLength);
}

bool SpellerSession::skip() {
    return findNext();
}

bool SpellerSession::change(const QString& replacement) {
    // With an empty replacement or no current word, nothing changes and the session stays where it
    // is.
    if (replacement.isEmpty() || !hasWord())
        return hasWord();
    const qsizetype length = m_wordEnd - m_wordStart;
    // The offset is mapped back to the original text through m_delta, as in CheckAllTextSession.
    m_edits.push_back({m_wordStart - m_delta, length, replacement});
    m_text.replace(m_wordStart, length, replacement);
    m_delta += replacement.size() - length;
    m_scan = m_wordStart + replacement.size();
    return findNext();
}

bool SpellerSession::canAdd() const {
    return !m_speller.userFileName().isEmpty();
}

bool SpellerSession::add(const QString& text) {
    if (text.isEmpty() || !canAdd())
        return hasWord();
    // The scan is already past the current word, so findNext moves on without rechecking it.
    m_speller.addUserWord(text);
    return findNext();
}

void TjanSpeller::LoadMainDictionary(const QString& fileName) {
    QByteArray bytes;
    if (readRegularFile(fileName, &bytes) != ReadStatus::Ok)
        bytes.clear();
    m_main.setText(std::move(bytes));
}

void TjanSpeller::LoadUserDictionary(const QString& fileName) {
    m_userFileName = fileName;
    m_userModified = false;
    QByteArray bytes;
    const ReadStatus status = readRegularFile(fileName, &bytes);
    // Only a read failure marks the file unreadable; any other status other than Ok starts an
    // empty list that may later be saved.
    m_userUnreadable = status == ReadStatus::Failed;
    if (status != ReadStatus::Ok)
        bytes.clear();
    m_user.setText(std::move(bytes));
}

bool TjanSpeller::isKnown(QStringView word) const {
    return m_main.contains(word) || m_user.contains(word);
}

bool TjanSpeller::addUserWord(const QString& word) {
    if (!m_user.addWord(word))
        return false;
    m_userModified = true;
    return true;
}

bool TjanSpeller::saveUserDictionary(QString* error) {
    // Nothing added, an empty list or no file name counts as success without writing.
    if (!m_userModified || m_user.isEmpty() || m_userFileName.isEmpty())
        return true;
    QString why;
    // An unreadable existing file is never overwritten, because that would discard its words.
    if (m_userUnreadable) {
        why = QStringLiteral("the existing file could not be read");
    } else {
        const QByteArray& text = m_user.text();
        if (safeSave(
                m_userFileName, [&text](QIODevice& out) { return out.write(text) == text.size(); }, SafeSaveOptions{},
                &why)) {
            m_userModified = false;
            return true;
        }
    }
    if (error)
        *error = QStringLiteral("Unable to write to %1: %2").arg(m_userFileName, why);
    return false;
}

SpellCheckResult TjanSpeller::CheckText(const QString& text, SpellerDialogDriver& dialog) {
    SpellCheckResult result;
    if (m_main.isEmpty()) {
        result.outcome = SpellCheckOutcome::NoDictionary;
        return result;
    }
    SpellerSession session(*this, text);
    // With no unknown word, no dialog runs and the result keeps its default outcome and no edits.
    if (session.findNext()) {
        const bool ok = dialog.run(session);
        result.outcome = ok ? SpellCheckOutcome::Ok : SpellCheckOutcome::Cancelled;
        if (ok)
            result.edits = session.edits();
    }
    // Words added before a Cancel are kept too: the user asked for them.
    saveUserDictionary(&result.writeError);
    return result;
}

} // namespace cm
