/*
 * Steps through a text one unknown word at a time for an interactive spell check, recording each
 * replacement as an edit against the original text. findNext scans words from m_scan and asks
 * known, which caches the service's verdict per distinct word. change and ignore resume the scan
 * after the current word. Suggestions are fetched on demand, at most once per word.
 */
#include "language/core/check_all_text.h"

#include "language/core/language_service.h"

namespace cm {

CheckAllTextSession::CheckAllTextSession(LanguageService& service, QString text)
    : m_service(service), m_text(std::move(text)) {}

bool CheckAllTextSession::known(QStringView word) {
    const QString key = word.toString();
    auto it = m_cache.constFind(key);
    if (it == m_cache.constEnd())
        it = m_cache.insert(key, m_service.checkWord(key));
    return it.value();
}

bool CheckAllTextSession::findNext() {
    qsizetype start = 0, end = 0;
    while (nextAsciiWord(m_text, m_scan, &start, &end)) {
        m_scan = end;
        const QStringView word = QStringView(m_text).mid(start, end - start);
        if (!known(word)) {
            m_wordStart = start;
            m_word = word.toString();
            m_suggested = false;
            return true;
        }
    }
    // At the end, suggestions is marked done and empty, so the service is not asked.
    m_scan = m_text.size();
    m_word.clear();
    m_suggestions.clear();
    m_suggested = true;
    return false;
}

const QStringList& CheckAllTextSession::suggestions() {
    if (!m_suggested) {
        m_suggestions = m_word.isEmpty() ? QStringList() : m_service.suggestions(m_word);
        m_suggested = true;
    }
    return m_suggestions;
}

bool CheckAllTextSession::change(const QString& replacement) {
    if (m_word.isEmpty())
        return false;
    if (replacement != m_word) {
        // m_wordStart is in the edited text, and subtracting m_delta gives the original offset.
        // Example: after "teh"→"there" (delta +2), a word now at 20 was at 18.
        m_edits.push_back({m_wordStart - m_delta, m_word.size(), replacement});
        m_text.replace(m_wordStart, m_word.size(), replacement);
        m_delta += replacement.size() - m_word.size();
        ++m_changed;
    }
    // Resumes after the replacement, so it is not checked again.
    m_scan = m_wordStart + replacement.size();
    return findNext();
}

bool CheckAllTextSession::ignore() {
    return findNext();
}

QString checkAllTextSummary(int changedWords) {
    return QStringLiteral("Spell Check Complete\n%1 words changed").arg(changedWords);
}

} // namespace cm
