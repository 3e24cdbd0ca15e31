/*
 * Keeps the auto-correct replacement pairs and options, matches pairs against text as whole words,
 * and stores both in two ini files. setItems and addItem admit only pairs that pass
 * isValidAutoCorrectItem, which keeps formatAutoCorrectItems and parseAutoCorrectItems consistent
 * with each other. correctionBefore (for one word at the caret) and correctAll (for a whole text)
 * both use matchesAt for the whole-word and case rules, and replacementFor to carry the found
 * word's capitals over to the replacement. load and save walk the same kBoolKeys table, so each
 * option is read and written under one key.
 */
#include "language/core/auto_correct.h"

#include "platform/storage/ini_file.h"

namespace cm {

namespace {
const QString kSection = QStringLiteral("Edit_Template");
const QString kRegistryKey = QStringLiteral("Software\\Calamint\\AutoCorrect");
const QString kReplaceItems = QStringLiteral("ReplaceItems");

// A pointer to member lets a single loop read or write every bool option.
struct BoolKey {
    const char* name;
    bool AutoCorrectOptions::*member;
};
constexpr BoolKey kBoolKeys[] = {
    {"AutoCorrect.AutoCorrectOnMouseDown", &AutoCorrectOptions::autoCorrectOnMouseDown},
    {"AutoCorrect.BeepOnAutoCorrect", &AutoCorrectOptions::beepOnAutoCorrect},
    {"AutoCorrect.Enabled", &AutoCorrectOptions::enabled},
    {"AutoCorrect.IgnoreCase", &AutoCorrectOptions::ignoreCase},
    {"AutoCorrect.MaintainCase", &AutoCorrectOptions::maintainCase},
};

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}
} // namespace

// Example: from "a,b" and to "x" are stored as "a,b,x"; splitting at the last comma gives the pair
// back.
bool isValidAutoCorrectItem(const AutoCorrectItem& item) {
    return !item.from.isEmpty() && !item.from.contains(QLatin1Char(';')) && !hasLineBreak(item.from) &&
           !item.to.contains(QLatin1Char(';')) && !item.to.contains(QLatin1Char(',')) && !hasLineBreak(item.to);
}

QString formatAutoCorrectItems(const std::vector<AutoCorrectItem>& items) {
    QStringList pairs;
    for (const AutoCorrectItem& item : items)
        pairs << item.from + QLatin1Char(',') + item.to;
    return pairs.join(QLatin1Char(';'));
}

// Empty parts from ";;" are skipped. comma ≤ 0 drops a pair with no comma or an empty wrong text,
// while an empty replacement is kept: "teh," gives from "teh" and to "".
std::vector<AutoCorrectItem> parseAutoCorrectItems(const QString& value) {
    std::vector<AutoCorrectItem> items;
    for (const QString& pair : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype comma = pair.lastIndexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        items.push_back({pair.left(comma), pair.mid(comma + 1)});
    }
    return items;
}

bool isAutoCorrectWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('\'');
}

bool AutoCorrectEngine::setItems(std::vector<AutoCorrectItem> items) {
    m_items.clear();
    bool all = true;
    // addItem comes first so every item is tried; with all on the left, short-circuiting would
    // skip the rest after the first failure.
    for (AutoCorrectItem& item : items)
        all = addItem(item) && all;
    return all;
}

bool AutoCorrectEngine::addItem(const AutoCorrectItem& item) {
    if (!isValidAutoCorrectItem(item))
        return false;
    m_items.push_back(item);
    return true;
}

bool AutoCorrectEngine::matchesAt(QStringView text, qsizetype at, const QString& from) const {
    // at is negative when the wrong text is longer than the text before the caret.
    if (at < 0 || at + from.size() > text.size())
        return false;
    const Qt::CaseSensitivity cs = options.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (text.mid(at, from.size()).compare(from, cs) != 0)
        return false;
    const qsizetype end = at + from.size();
    // The characters just outside the match must not be word characters: "teh" does not match in
    // "tehx".
    return (at == 0 || !isAutoCorrectWordChar(text[at - 1])) &&
           (end == text.size() || !isAutoCorrectWordChar(text[end]));
}

// Example: found "TEH" gives "THE", and found "Teh" gives "The". A single capital such as found
// "A" with to "an" gives "An", because all-caps needs at least two letters.
QString AutoCorrectEngine::replacementFor(QStringView found, const QString& to) const {
    if (!options.ignoreCase || !options.maintainCase)
        return to;
    int letters = 0, upper = 0;
    for (const QChar c : found) {
        if (c.isLetter()) {
            ++letters;
            upper += c.isUpper() ? 1 : 0;
        }
    }
    if (letters >= 2 && upper == letters)
        return to.toUpper();
    if (!found.isEmpty() && found.front().isUpper() && !to.isEmpty())
        return to.front().toUpper() + to.mid(1);
    return to;
}

std::optional<TextEdit> AutoCorrectEngine::correctionBefore(QStringView text, qsizetype end) const {
    if (!options.enabled || end <= 0 || end > text.size())
        return std::nullopt;
    const QStringView head = text.left(end);
    for (const AutoCorrectItem& item : m_items) {
        // The wrong text must end exactly at end.
        const qsizetype at = end - item.from.size();
        if (!matchesAt(head, at, item.from))
            continue;
        const QString to = replacementFor(head.mid(at), item.to);
        // The first matching pair decides even when it changes nothing; later pairs are not tried.
        if (to == head.mid(at))
            return std::nullopt;
        return TextEdit{at, item.from.size(), to};
    }
    return std::nullopt;
}

std::vector<TextEdits> AutoCorrectEngine::correctAll(const QString& text) const {
    std::vector<TextEdits> stages;
    QString current = text;
    const Qt::CaseSensitivity cs = options.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const AutoCorrectItem& item : m_items) {
        TextEdits edits;
        // indexOf finds candidates under the case setting, and matchesAt then enforces the
        // whole-word rule.
        qsizetype at = current.indexOf(item.from, 0, cs);
        while (at >= 0) {
            if (matchesAt(current, at, item.from)) {
                const QStringView found = QStringView(current).mid(at, item.from.size());
                const QString to = replacementFor(found, item.to);
                if (to != found)
                    edits.push_back({at, item.from.size(), to});
                // Skipping past a match keeps the matches of one pair from overlapping; a
                // non-match advances one character.
                at += item.from.size();
            } else {
                ++at;
            }
            at = current.indexOf(item.from, at, cs);
        }
        if (!edits.empty()) {
            // The next pair scans the text as this pair left it.
            current = applyTextEdits(current, edits);
            stages.push_back(std::move(edits));
        }
    }
    return stages;
}

void AutoCorrectEngine::load(const IniFile& settings, const IniFile& registry) {
    AutoCorrectOptions defaults;
    for (const BoolKey& key : kBoolKeys)
        options.*key.member = settings.readBool(kSection, QLatin1String(key.name), defaults.*key.member);
    // The registry wins whenever the key exists, even with an empty list in it.
    const QString stored = registry.hasKey(kRegistryKey, kReplaceItems)
                               ? registry.readString(kRegistryKey, kReplaceItems)
                               : settings.readString(kSection, QStringLiteral("AutoCorrect.ReplaceItems"));
    // Invalid stored pairs are dropped without notice.
    setItems(parseAutoCorrectItems(stored));
}

void AutoCorrectEngine::save(IniFile& settings, IniFile& registry) const {
    for (const BoolKey& key : kBoolKeys)
        settings.writeBool(kSection, QLatin1String(key.name), options.*key.member);
    const QString value = formatAutoCorrectItems(m_items);
    settings.writeString(kSection, QStringLiteral("AutoCorrect.ReplaceItems"), value);
    // The list goes to both files, so either source gives the same list on the next load.
    registry.writeString(kRegistryKey, kReplaceItems, value);
}

} // namespace cm
