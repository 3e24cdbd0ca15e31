#pragma once
// The per-editor QScintilla lexer over a shared highlighter model: styles
// are the model's attributes (style number = attribute index), tokens come
// from the model's syntax, and the line states live in the document.
// Scintilla asks only for unstyled lines up to what is shown, so edits
// restyle from the changed line to the visible end.
#include "platform/highlight/highlighter_model.h"

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <QFont>
#include <QPointer>

namespace cm {

class HighlighterRegistry;

class LexerAdapter : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit LexerAdapter(HighlighterModel* model, QObject* parent = nullptr);

    HighlighterModel* model() const { return m_model; }

    // The editor's own colours and font, used where an attribute has none.
    Q_INVOKABLE void setBaseStyle(const QColor& foreground, const QColor& background, const QFont& font);

    const char* language() const override;
    QString description(int style) const override;
    const char* wordCharacters() const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
    void setEditor(QsciScintilla* editor) override;

private slots:
    void applyAttributes();
    void restyleAll();

private:
    void applyPage();

    QPointer<HighlighterModel> m_model;
    std::shared_ptr<const Syntax> m_syntax;
    QByteArray m_language;
    QByteArray m_wordChars;
    int m_spaceStyle = 0;
    QColor m_baseColor = Qt::black;
    QColor m_basePaper = Qt::white;
    QFont m_baseFont;
    std::vector<char> m_styles;
    TokenList m_tokens;
};

// An adapter for the language (case ignored), owned by parent; null for
// "(none)" or an unknown name.
QsciLexer* createLexerAdapter(const QString& language, QObject* parent);
QsciLexer* createLexerAdapter(const QString& language, QObject* parent, const HighlighterRegistry& registry);

} // namespace cm
