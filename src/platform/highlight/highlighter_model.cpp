/*
 * Holds one language's editable attribute colours and styles, plus its tokenizer built from the
 * LanguageDef it references (the def must outlive the model). Attribute setters emit
 * attributesChanged only when a value really changes. setGeneralOptions rebuilds the syntax and
 * emits syntaxChanged. The syntax is swapped as a new shared_ptr, so earlier holders keep a
 * working old tokenizer.
 */
#include "platform/highlight/highlighter_model.h"

namespace cm {

HighlighterModel::HighlighterModel(const LanguageDef& def, QObject* parent) : QObject(parent), m_def(def) {
    for (const auto& a : def.attributes) {
        TextAttribute t;
        t.name = QString::fromUtf8(a.name);
        t.role = a.role;
        // Every attribute starts from preset 0, in the def's attribute order, so index i matches
        // the def's i-th role.
        presetAttribute(0, a.role, &t.foreground, &t.background, &t.style);
        m_attributes.push_back(t);
    }
    rebuildSyntax();
}

HighlighterModel::~HighlighterModel() = default;

void HighlighterModel::rebuildSyntax() {
    AttributeMap map(m_def.roles());
    // General has no factory (make is null) and is built from m_general; every other language
    // calls its own factory with the same role map.
    std::unique_ptr<Syntax> syn = isGeneral() ? makeGeneralSyntax(m_general, map) : m_def.make(map);
    if (auto* g = dynamic_cast<GenericSyntax*>(syn.get()))
        m_wordChars = QString::fromStdString(g->wordCharacters());
    else
        m_wordChars = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz-");
    // Assigned last, after the word characters, so the old syntax is released only once the new
    // one exists.
    m_syntax = std::move(syn);
}

int HighlighterModel::attributeIndex(const QString& name) const {
    for (size_t i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void HighlighterModel::setAttribute(int index, Color fg, Color bg, int style) {
    if (index < 0 || index >= attributeCount())
        return;
    TextAttribute& a = m_attributes[size_t(index)];
    // No signal when nothing changes, so repeated sets cause no restyle.
    if (a.foreground == fg && a.background == bg && a.style == style)
        return;
    a.foreground = fg;
    a.background = bg;
    // Only the low four bits of style are kept.
    a.style = style & 15;
    emit attributesChanged();
}

void HighlighterModel::setForeground(int index, Color c) {
    // The bounds check comes first because attribute(index) does no check and is evaluated before
    // setAttribute's own check.
    if (index >= 0 && index < attributeCount())
        setAttribute(index, c, attribute(index).background, attribute(index).style);
}

void HighlighterModel::setBackground(int index, Color c) {
    if (index >= 0 && index < attributeCount())
        setAttribute(index, attribute(index).foreground, c, attribute(index).style);
}

void HighlighterModel::setStyle(int index, int style) {
    if (index >= 0 && index < attributeCount())
        setAttribute(index, attribute(index).foreground, attribute(index).background, style);
}

void HighlighterModel::setAttributes(const std::vector<TextAttribute>& attributes) {
    bool changed = false;
    // Pairs entries by position: extra input entries are ignored, and a shorter input leaves the
    // remaining attributes as they are.
    for (size_t i = 0; i < attributes.size() && i < m_attributes.size(); ++i) {
        TextAttribute& a = m_attributes[i];
        const TextAttribute& b = attributes[i];
        if (a.foreground != b.foreground || a.background != b.background || a.style != b.style) {
            a.foreground = b.foreground;
            a.background = b.background;
            a.style = b.style & 15;
            changed = true;
        }
    }
    if (changed)
        emit attributesChanged();
}

bool HighlighterModel::usePreset(int preset) {
    // Works on a copy, so an unknown preset returns false with the model untouched rather than
    // half-changed.
    std::vector<TextAttribute> next = m_attributes;
    for (auto& a : next)
        if (!presetAttribute(preset, a.role, &a.foreground, &a.background, &a.style))
            return false;
    setAttributes(next);
    return true;
}

void HighlighterModel::setGeneralOptions(const GeneralOptions& options) {
    if (!isGeneral())
        return;
    m_general = options;
    rebuildSyntax();
    // Only syntaxChanged is emitted; the colours are unchanged.
    emit syntaxChanged();
}

} // namespace cm
