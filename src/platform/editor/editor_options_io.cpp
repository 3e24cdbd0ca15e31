/*
 * Writes an EditorOptions block to an IniFile as one key per property and reads it back onto a set
 * of defaults. Compound values use comma lists built by the font and gutter helpers. Enums are
 * stored by name from the three name tables, and the option set is stored as its bracketed list.
 * Reading checks each key on its own, so a bad or missing value keeps only that field from the
 * defaults and does not stop the rest from loading.
 */
#include "platform/editor/editor_options_io.h"

#include "platform/storage/ini_file.h"

namespace cm {

namespace {

// Index i names the enumerator whose integer value is i, so each table follows its enum's value
// order.
const char* const kCaretNames[] = {"ctVerticalLine", "ctHorizontalLine", "ctHalfBlock", "ctBlock"};
const char* const kScrollNames[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
const char* const kSelectionNames[] = {"smNormal", "smLine", "smColumn"};

template <typename E, size_t N>
QString enumName(E value, const char* const (&names)[N]) {
    // An out-of-range value writes an empty string. No table entry matches that, so it reads back
    // as the default.
    const int i = int(value);
    return i >= 0 && i < int(N) ? QLatin1String(names[i]) : QString();
}

template <typename E, size_t N>
E enumFrom(const QString& text, const char* const (&names)[N], E def) {
    // Matching trims the text and ignores case, so " ssboth " reads as index 3.
    for (size_t i = 0; i < N; ++i)
        if (text.trimmed().compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return E(i);
    return def;
}

// Font: "size,style,color,name"; the name comes last so it may hold commas.
QString fontToText(const FontSpec& f) {
    QString style;
    if (f.bold)
        style += QLatin1Char('B');
    if (f.italic)
        style += QLatin1Char('I');
    if (f.underline)
        style += QLatin1Char('U');
    if (f.strikeOut)
        style += QLatin1Char('S');
    // A style letter appears only for a set flag. A 10-point bold italic black Courier New gives
    // "10,BI,0,Courier New", and a plain one gives an empty field: "10,,0,Courier New".
    return QStringLiteral("%1,%2,%3,%4").arg(f.pointSize).arg(style).arg(f.color).arg(f.name);
}

bool fontFromText(const QString& text, FontSpec* f) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Fewer than four fields cannot hold the size, style, colour and name.
    if (parts.size() < 4)
        return false;
    bool ok1 = false, ok2 = false;
    const int size = parts[0].trimmed().toInt(&ok1);
    const uint color = parts[2].trimmed().toUInt(&ok2);
    // Fields after the third are joined back together, so "10,,0,Foo, Bar" keeps the name "Foo,
    // Bar".
    const QString name = parts.mid(3).join(QLatin1Char(',')).trimmed();
    // Nothing is assigned until every field parses, so a failed parse leaves *f as it was.
    if (!ok1 || !ok2 || size <= 0 || name.isEmpty())
        return false;
    // The style is upper-cased, so "bi" reads as bold italic. Letters other than B, I, U and S are
    // ignored.
    const QString style = parts[1].trimmed().toUpper();
    f->pointSize = size;
    f->color = color;
    f->name = name;
    f->bold = style.contains(QLatin1Char('B'));
    f->italic = style.contains(QLatin1Char('I'));
    f->underline = style.contains(QLatin1Char('U'));
    f->strikeOut = style.contains(QLatin1Char('S'));
    return true;
}

// Gutter: fixed-order numbers, then the font (its name last).
QString gutterToText(const GutterOptions& g) {
    // Eleven numbers and a trailing comma come before the font's four fields. The defaults give
    // "1,1,0,0,0,1,30,4,16,2,15790320,8,,0,Terminal".
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,")
               .arg(int(g.visible))
               .arg(int(g.autoSize))
               .arg(int(g.showLineNumbers))
               .arg(int(g.leadingZeros))
               .arg(int(g.zeroStart))
               .arg(int(g.useFontStyle))
               .arg(g.width)
               .arg(g.digitCount)
               .arg(g.leftOffset)
               .arg(g.rightOffset)
               .arg(g.color) +
           fontToText(g.font);
}

bool gutterFromText(const QString& text, GutterOptions* g) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Eleven numbers plus the font's four fields make the minimum of 15 parts.
    if (parts.size() < 15)
        return false;
    int n[11];
    for (int i = 0; i < 11; ++i) {
        bool ok = false;
        // Numbers are read unsigned, so a negative number such as "-1" fails the whole gutter.
        n[i] = int(parts[i].trimmed().toUInt(&ok));
        if (!ok)
            return false;
    }
    // Works on a copy and assigns it only after the font also parses, so any failure leaves *g
    // untouched.
    GutterOptions r = *g;
    if (!fontFromText(parts.mid(11).join(QLatin1Char(',')), &r.font))
        return false;
    r.visible = n[0] != 0;
    r.autoSize = n[1] != 0;
    r.showLineNumbers = n[2] != 0;
    r.leadingZeros = n[3] != 0;
    r.zeroStart = n[4] != 0;
    r.useFontStyle = n[5] != 0;
    r.width = n[6];
    r.digitCount = n[7];
    r.leftOffset = n[8];
    r.rightOffset = n[9];
    r.color = BgrColor(n[10]);
    *g = r;
    return true;
}

} // namespace

void writeEditorOptions(const EditorOptions& o, IniFile& ini, const QString& section, const QString& component) {
    // Each key is the component name, an underscore and the property name, the same form
    // readEditorOptions builds.
    auto key = [&component](const char* property) { return component + QLatin1Char('_') + QLatin1String(property); };
    ini.writeString(section, key("Font"), fontToText(o.font));
    ini.writeInt(section, key("Color"), int(o.color));
    ini.writeInt(section, key("ExtraLineSpacing"), o.extraLineSpacing);
    ini.writeString(section, key("Gutter"), gutterToText(o.gutter));
    ini.writeBool(section, key("HideSelection"), o.hideSelection);
    ini.writeString(section, key("InsertCaret"), enumName(o.insertCaret, kCaretNames));
    ini.writeBool(section, key("InsertMode"), o.insertMode);
    ini.writeString(section, key("Keystrokes"), o.keystrokes.toStored());
    ini.writeInt(section, key("MaxLeftChar"), o.maxLeftChar);
    ini.writeInt(section, key("MaxUndo"), o.maxUndo);
    ini.writeString(section, key("Options"), editorOptionsToStored(o.options));
    ini.writeString(section, key("OverwriteCaret"), enumName(o.overwriteCaret, kCaretNames));
    ini.writeBool(section, key("ReadOnly"), o.readOnly);
    ini.writeInt(section, key("RightEdge"), o.rightEdge);
    ini.writeInt(section, key("RightEdgeColor"), int(o.rightEdgeColor));
    ini.writeString(section, key("ScrollBars"), enumName(o.scrollBars, kScrollNames));
    ini.writeInt(section, key("ScrollHintColor"), int(o.scrollHintColor));
    // The foreground comes first, then the background, as two decimal numbers.
    ini.writeString(section, key("SelectedColor"),
                    QStringLiteral("%1,%2").arg(o.selectedForeground).arg(o.selectedBackground));
    ini.writeString(section, key("SelectionMode"), enumName(o.selectionMode, kSelectionNames));
    ini.writeInt(section, key("TabWidth"), o.tabWidth);
    ini.writeBool(section, key("WantTabs"), o.wantTabs);
    // The left margin comes first, then the two flags written as 0 or 1.
    ini.writeString(section, key("BookMarkOptions"),
                    QStringLiteral("%1,%2,%3")
                        .arg(o.bookmarks.leftMargin)
                        .arg(int(o.bookmarks.enableKeys))
                        .arg(int(o.bookmarks.glyphsVisible)));
}

EditorOptions readEditorOptions(const IniFile& ini, const QString& section, const QString& component,
                                const EditorOptions& defaults) {
    // Starts from the defaults; each step below overwrites one field only when its key reads
    // cleanly.
    EditorOptions o = defaults;
    auto key = [&component](const char* property) { return component + QLatin1Char('_') + QLatin1String(property); };
    auto has = [&](const char* property) { return ini.hasKey(section, key(property)); };
    auto str = [&](const char* property) { return ini.readString(section, key(property)); };
    // A missing or non-numeric value keeps def. "-1" is also rejected, because the value is read
    // unsigned.
    auto color = [&](const char* property, BgrColor def) {
        bool ok = false;
        const uint v = str(property).trimmed().toUInt(&ok);
        return ok ? BgrColor(v) : def;
    };

    if (has("Font"))
        fontFromText(str("Font"), &o.font);
    o.color = color("Color", o.color);
    o.extraLineSpacing = ini.readInt(section, key("ExtraLineSpacing"), o.extraLineSpacing);
    if (has("Gutter"))
        gutterFromText(str("Gutter"), &o.gutter);
    o.hideSelection = ini.readBool(section, key("HideSelection"), o.hideSelection);
    // A name not in the caret table keeps the current value.
    o.insertCaret = enumFrom(str("InsertCaret"), kCaretNames, o.insertCaret);
    o.insertMode = ini.readBool(section, key("InsertMode"), o.insertMode);
    if (has("Keystrokes")) {
        // The keys are parsed into a fresh binding set, which is copied over only when fromStored
        // reports success.
        KeyBindings keys;
        if (keys.fromStored(str("Keystrokes")))
            o.keystrokes = keys;
    }
    o.maxLeftChar = ini.readInt(section, key("MaxLeftChar"), o.maxLeftChar);
    o.maxUndo = ini.readInt(section, key("MaxUndo"), o.maxUndo);
    if (has("Options"))
        o.options = editorOptionsFromStored(str("Options"));
    o.overwriteCaret = enumFrom(str("OverwriteCaret"), kCaretNames, o.overwriteCaret);
    o.readOnly = ini.readBool(section, key("ReadOnly"), o.readOnly);
    o.rightEdge = ini.readInt(section, key("RightEdge"), o.rightEdge);
    o.rightEdgeColor = color("RightEdgeColor", o.rightEdgeColor);
    o.scrollHintColor = color("ScrollHintColor", o.scrollHintColor);
    o.scrollBars = enumFrom(str("ScrollBars"), kScrollNames, o.scrollBars);
    const QStringList sel = str("SelectedColor").split(QLatin1Char(','));
    // Needs exactly two numbers. If either field is bad, both colours keep their defaults.
    if (sel.size() == 2) {
        bool ok1 = false, ok2 = false;
        const uint fg = sel[0].trimmed().toUInt(&ok1);
        const uint bg = sel[1].trimmed().toUInt(&ok2);
        if (ok1 && ok2) {
            o.selectedForeground = fg;
            o.selectedBackground = bg;
        }
    }
    o.selectionMode = enumFrom(str("SelectionMode"), kSelectionNames, o.selectionMode);
    o.tabWidth = ini.readInt(section, key("TabWidth"), o.tabWidth);
    o.wantTabs = ini.readBool(section, key("WantTabs"), o.wantTabs);
    const QStringList bm = str("BookMarkOptions").split(QLatin1Char(','));
    // Needs exactly three fields and a numeric margin. Any flag field other than "0" reads as
    // true, so "2,yes,0" enables the keys and hides the glyphs.
    if (bm.size() == 3) {
        bool ok = false;
        const int margin = bm[0].trimmed().toInt(&ok);
        if (ok) {
            o.bookmarks.leftMargin = margin;
            o.bookmarks.enableKeys = bm[1].trimmed() != QLatin1String("0");
            o.bookmarks.glyphsVisible = bm[2].trimmed() != QLatin1String("0");
        }
    }
    return o;
}

} // namespace cm
