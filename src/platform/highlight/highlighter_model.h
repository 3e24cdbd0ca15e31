#pragma once
// The shared state of one language: its attributes, presets, word
// characters and, for General, the user's keywords and comment styles.
// Every editor showing the language reads this one model, so a change
// shows in all of them at once.
#include "platform/highlight/language_def.h"
#include "platform/highlight/text_attribute.h"

#include <QObject>

#include <memory>

namespace cm {

class HighlighterModel : public QObject {
    Q_OBJECT
public:
    explicit HighlighterModel(const LanguageDef& def, QObject* parent = nullptr);
    ~HighlighterModel() override;

    const QString& languageName() const { return m_def.name; }
    const QString& componentName() const { return m_def.component; }
    const QString& filter() const { return m_def.filter; }
    bool isGeneral() const { return m_def.make == nullptr; }

    int attributeCount() const { return int(m_attributes.size()); }
    const TextAttribute& attribute(int index) const { return m_attributes[size_t(index)]; }
    // -1 when the language has no attribute of that name (case ignored).
    int attributeIndex(const QString& name) const;
    void setAttribute(int index, Color foreground, Color background, int style);
    void setForeground(int index, Color c);
    void setBackground(int index, Color c);
    void setStyle(int index, int style);
    // Replaces all attribute colours and styles at once (one notification).
    void setAttributes(const std::vector<TextAttribute>& attributes);

    static QStringList presetNames() { return highlighterPresetNames(); }
    // Applies a built-in scheme; false for an unknown preset number.
    bool usePreset(int preset);

    // The tokenizer of this language; replaced (never changed) when the
    // General options change, so holders of the old one stay valid.
    std::shared_ptr<const Syntax> syntax() const { return m_syntax; }
    QString wordCharacters() const { return m_wordChars; }

    // General only (ignored elsewhere).
    const GeneralOptions& generalOptions() const { return m_general; }
    void setGeneralOptions(const GeneralOptions& options);

signals:
    // Colours or styles changed: restyle the display.
    void attributesChanged();
    // Token rules changed: tokenize the text again.
    void syntaxChanged();

private:
    void rebuildSyntax();

    const LanguageDef& m_def;
    std::vector<TextAttribute> m_attributes;
    std::shared_ptr<const Syntax> m_syntax;
    QString m_wordChars;
    GeneralOptions m_general;
};

} // namespace cm
