#pragma once
// Our auto-correct engine: a list of replacement pairs applied to whole
// words, when a word is ended by typing a delimiter, Enter or Tab, and to a
// whole text by the "&AutoCorrect" command.
#include "language/core/text_edits.h"

#include <QString>

#include <optional>
#include <vector>

namespace cm {

class IniFile;

struct AutoCorrectOptions {
    bool autoCorrectOnMouseDown = false;
    bool beepOnAutoCorrect = true;
    bool enabled = true;
    bool ignoreCase = true;
    bool maintainCase = true;
    bool operator==(const AutoCorrectOptions&) const = default;
};

struct AutoCorrectItem {
    QString from;
    QString to;
    bool operator==(const AutoCorrectItem&) const = default;
};

// A pair can be stored when the wrong text is not empty and neither holds
// ";" or a line break, and the replacement holds no "," (the last comma of a
// stored pair separates the two).
bool isValidAutoCorrectItem(const AutoCorrectItem& item);

// "ReplaceItems": pairs joined by ";", each "wrong,replacement".
QString formatAutoCorrectItems(const std::vector<AutoCorrectItem>& items);
std::vector<AutoCorrectItem> parseAutoCorrectItems(const QString& value);

// Word characters for the whole-word rule: letters, digits, "_" and "'".
bool isAutoCorrectWordChar(QChar c);

class AutoCorrectEngine {
public:
    AutoCorrectOptions options;

    const std::vector<AutoCorrectItem>& items() const { return m_items; }
    // Invalid pairs are dropped; false when any was.
    bool setItems(std::vector<AutoCorrectItem> items);
    bool addItem(const AutoCorrectItem& item);

    // The correction of the word that ends at position end of text (the
    // caret, where a delimiter is about to be typed): the first pair whose
    // wrong text ends there as a whole word. None when disabled.
    std::optional<TextEdit> correctionBefore(QStringView text, qsizetype end) const;

    // Every pair applied in turn to the whole text, whole words only: one
    // list of edits per pair that matched, each relative to the text as the
    // pairs before it left it.
    std::vector<TextEdits> correctAll(const QString& text) const;

    // Options from Calamint.ini ("Edit_Template", "AutoCorrect.*"), the list
    // from Registry.ini (Software\Calamint\AutoCorrect, "ReplaceItems"),
    // else from Calamint.ini's copy.
    void load(const IniFile& settings, const IniFile& registry);
    void save(IniFile& settings, IniFile& registry) const;

private:
    bool matchesAt(QStringView text, qsizetype at, const QString& from) const;
    QString replacementFor(QStringView found, const QString& to) const;

    std::vector<AutoCorrectItem> m_items;
};

} // namespace cm
