/*
 * Connects a shared HighlighterModel to a QScintilla custom lexer. Each attribute index in the
 * model becomes a Scintilla style number, and its colour, paper and font come from the attribute
 * or, where the attribute has none, from the base style. The constructor caches the syntax and
 * word characters and subscribes to the model: attribute edits re-apply style properties through
 * applyAttributes, and syntax changes restart styling through restyleAll. styleText tokenizes
 * whole lines and stores each line's end state in Scintilla's line state, so a later request
 * resumes from the line before it. createLexerAdapter returns a new adapter for a registered
 * language, or null.
 */
#include "platform/highlight/lexer_adapter.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/widgets/bgr_color.h"

#include <Qsci/qsciscintilla.h>

namespace cm {

LexerAdapter::LexerAdapter(HighlighterModel* model, QObject* parent)
    : QsciLexerCustom(parent), m_model(model), m_syntax(model->syntax()) {
    // Qualified calls skip this class's overrides, which would read the model; these are the plain
    // lexer defaults until setBaseStyle replaces them.
    m_baseColor = QsciLexer::defaultColor(0);
    m_basePaper = QsciLexer::defaultPaper(0);
    m_baseFont = QsciLexer::defaultFont(0);
    // language() hands out a pointer into this array, so it is kept as a member for the adapter's
    // lifetime.
    m_language = model->languageName().toUtf8();
    m_wordChars = model->wordCharacters().toLatin1();
    // The first attribute whose role is Space fills unmatched bytes and sets the page colour; if
    // none has that role, m_spaceStyle stays 0.
    for (int i = 0; i < model->attributeCount(); ++i)
        if (model->attribute(i).role == Role::Space) {
            m_spaceStyle = i;
            break;
        }
    connect(model, &HighlighterModel::attributesChanged, this, &LexerAdapter::applyAttributes);
    connect(model, &HighlighterModel::syntaxChanged, this, &LexerAdapter::restyleAll);
    // Style properties are set now, so they are ready before an editor attaches.
    applyAttributes();
}

void LexerAdapter::setBaseStyle(const QColor& foreground, const QColor& background, const QFont& font) {
    m_baseColor = foreground;
    m_basePaper = background;
    m_baseFont = font;
    setDefaultColor(foreground);
    setDefaultFont(font);
    // Attributes without their own colours or font fall back to the new base values, so every
    // style is re-applied.
    applyAttributes();
}

void LexerAdapter::setEditor(QsciScintilla* editor) {
    QsciLexerCustom::setEditor(editor);
    // The page colour can be sent only once editor() is set, so it runs after the base class
    // attaches.
    applyPage();
}

// The page behind the text takes the Space attribute's background, so a
// dark scheme darkens the whole editor and not just the characters.
void LexerAdapter::applyPage() {
    QColor page = m_basePaper;
    // m_model is a QPointer and becomes null if the model is deleted; the count check guards a
    // model whose attribute list has shrunk.
    if (m_model && m_spaceStyle < m_model->attributeCount() &&
        m_model->attribute(m_spaceStyle).background != kColorNone)
        page = bgrToColor(int(m_model->attribute(m_spaceStyle).background));
    setDefaultPaper(page);
    if (QsciScintilla* ed = editor())
        ed->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT, page);
}

const char* LexerAdapter::language() const {
    return m_language.constData();
}

QString LexerAdapter::description(int style) const {
    // Out-of-range style numbers, or a deleted model, give an empty name.
    if (!m_model || style < 0 || style >= m_model->attributeCount())
        return {};
    return m_model->attribute(style).name;
}

const char* LexerAdapter::wordCharacters() const {
    return m_wordChars.constData();
}

QColor LexerAdapter::defaultColor(int style) const {
    if (m_model && style >= 0 && style < m_model->attributeCount() &&
        m_model->attribute(style).foreground != kColorNone)
        return bgrToColor(int(m_model->attribute(style).foreground));
    // For example, an attribute whose foreground is kColorNone, or style 99 in a model with 10
    // attributes, gets the editor's base colour.
    return m_baseColor;
}

QColor LexerAdapter::defaultPaper(int style) const {
    if (m_model && style >= 0 && style < m_model->attributeCount() &&
        m_model->attribute(style).background != kColorNone)
        return bgrToColor(int(m_model->attribute(style).background));
    return m_basePaper;
}

QFont LexerAdapter::defaultFont(int style) const {
    QFont f = m_baseFont;
    // An in-range attribute sets all four flags, so a style value of 0 clears bold or italic even
    // if the base font had it; out-of-range styles keep the base font as it is.
    if (m_model && style >= 0 && style < m_model->attributeCount()) {
        int s = m_model->attribute(style).style;
        f.setBold(s & StyleBold);
        f.setItalic(s & StyleItalic);
        f.setUnderline(s & StyleUnderline);
        f.setStrikeOut(s & StyleStrikeOut);
    }
    return f;
}

void LexerAdapter::applyAttributes() {
    if (!m_model)
        return;
    for (int i = 0; i < m_model->attributeCount(); ++i) {
        setColor(defaultColor(i), i);
        setPaper(defaultPaper(i), i);
        setFont(defaultFont(i), i);
        // EOL fill carries each style's paper past the line end, so a coloured background covers
        // the whole row.
        setEolFill(true, i);
    }
    applyPage();
}

void LexerAdapter::restyleAll() {
    if (!m_model)
        return;
    // The new syntax and word characters take effect at once; attribute colours are handled
    // separately by applyAttributes.
    m_syntax = m_model->syntax();
    m_wordChars = m_model->wordCharacters().toLatin1();
    if (QsciScintilla* ed = editor()) {
        ed->SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, 0UL, m_wordChars.constData());
        // Moving Scintilla's styled-to position back to 0 marks the whole text unstyled, so the
        // next paint asks styleText again from the top.
        ed->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL, 0L);
        ed->viewport()->update();
    }
}

namespace {
// Past the last line on screen, with a screenful to spare.
long shownEnd(QsciScintilla* ed) {
    using B = QsciScintillaBase;
    const long screen = ed->SendScintilla(B::SCI_LINESONSCREEN);
    const long visible = ed->SendScintilla(B::SCI_GETFIRSTVISIBLELINE) + 2 * screen + 2;
    const long line = ed->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible));
    const long pos = ed->SendScintilla(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    return pos < 0 ? ed->SendScintilla(B::SCI_GETLENGTH) : pos;
}
// Each request styles at least this many bytes past its start, even when little is shown.
constexpr long kStyleChunk = 256 * 1024;
} // namespace

void LexerAdapter::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed || !m_syntax || end <= start)
        return;
    // Attaching asks for the whole text: style what is shown (and a chunk
    // more per request); the rest is asked for when it comes into view.
    end = int(qMin<long>(end, qMax(shownEnd(ed), long(start) + kStyleChunk)));
    // end is now capped. For example, start 0, end 10,000,000 and shownEnd 5000 give
    // min(10,000,000, max(5000, 262144)) = 262144.
    const long docLength = ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long line = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lastLine =
        ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1));
    // Style whole lines, through the line end of the last one.
    long stop = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1));
    // When the last line is the document's final line, or the position is invalid, styling runs to
    // the document end.
    if (stop < 0 || stop > docLength || lastLine + 1 >= ed->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT))
        stop = docLength;
    const long length = stop - start;
    if (length <= 0)
        return;
    // This is a direct pointer into the document buffer for the range; it is read before any
    // styling call changes anything.
    const char* text = reinterpret_cast<const char*>(
        ed->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    if (!text)
        return;
    // Resumes from the state stored for the previous line; the first line starts in state 0, as
    // the syntax interface requires.
    int state = line > 0
                    ? int(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1)))
                    : 0;

    // Bytes that no token covers, including line terminators, take the Space style.
    m_styles.assign(size_t(length), char(m_spaceStyle));
    long pos = 0;
    while (pos < length) {
        long eol = pos;
        while (eol < length && text[eol] != '\n' && text[eol] != '\r')
            ++eol;
        m_tokens.clear();
        // The line is passed without its terminator; token starts are relative to pos.
        state = m_syntax->tokenizeLine(text + pos, int(eol - pos), state, m_tokens);
        for (const Token& t : m_tokens.tokens())
            std::memset(m_styles.data() + pos + t.start, t.attribute, size_t(t.length));
        // Storing the end state per line lets a later request that starts mid-document pick up the
        // right state.
        ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line), long(state));
        ++line;
        // CR LF counts as one line end; a lone CR or a lone LF also ends a line.
        if (eol < length && text[eol] == '\r' && eol + 1 < length && text[eol + 1] == '\n')
            ++eol;
        pos = eol + 1;
    }
    startStyling(start);
    // One call writes every style byte for the range that startStyling opened.
    ed->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<unsigned long>(length), m_styles.data());
}

QsciLexer* createLexerAdapter(const QString& language, QObject* parent, const HighlighterRegistry& registry) {
    // Null when the registry has no model for the name, and no adapter is created.
    HighlighterModel* m = registry.byLanguage(language);
    return m ? new LexerAdapter(m, parent) : nullptr;
}

QsciLexer* createLexerAdapter(const QString& language, QObject* parent) {
    // Uses the application-wide registry returned by highlighters().
    return createLexerAdapter(language, parent, highlighters());
}

} // namespace cm
