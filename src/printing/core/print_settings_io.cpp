/*
 * Saves and restores PrintSettings as INI keys in one section. Scalars go straight through
 * IniFile. Margins and each band are packed into comma-joined field lists by encode/decode pairs,
 * and free text is percent-encoded so that commas cannot split fields. The decoders build a local
 * copy and write it out only when every field parses. Restore reads a key only when it is present,
 * so a missing or bad value leaves that setting as it was.
 */
#include "printing/core/print_settings_io.h"

#include "platform/storage/ini_file.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>

namespace cm {

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kPrefix = QStringLiteral("SynEditPrint_");

QString key(const char* property) {
    return kPrefix + QLatin1String(property);
}

QString number(double v) {
    // 'g' with shortest precision round-trips the double and always uses '.', whatever the user's
    // locale.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool toNumber(const QString& s, double* v) {
    bool ok = false;
    *v = s.toDouble(&ok); // QString::toDouble is C-locale
    return ok && std::isfinite(*v);
}

// Readable: only the separator, '%', controls and non-ASCII are encoded.
QString enc(const QString& s) {
    // Keeps printable ASCII except ',' (the field separator) and '%' (the escape). Everything else
    // is percent-encoded from its UTF-8 bytes, so "a,b" becomes "a%2Cb".
    static const QByteArray keep = [] {
        QByteArray k;
        for (char c = ' '; c < 127; ++c)
            if (c != ',' && c != '%')
                k += c;
        return k;
    }();
    return QString::fromLatin1(s.toUtf8().toPercentEncoding(keep));
}
QString dec(const QString& s) {
    // enc() produces only ASCII, so toLatin1 loses nothing before the UTF-8 bytes are rebuilt.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(s.toLatin1()));
}

// Index order matches the MarginUnit and HFAlignment enums. Encoding indexes by enum value and
// decoding maps a name back by position.
const char* const kUnits[] = {"mm", "cm", "in", "thou"};
const char* const kAlign[] = {"left", "right", "center"};

} // namespace

QStringList printSettingsKeys() {
    QStringList keys;
    for (const char* p : {"Wrap", "Title", "Tag", "TabWidth", "PageOffset", "Name", "Margins", "Lines", "LineOffset",
                          "LineNumbersInMargin", "LineNumbers", "Highlighter", "Highlight", "Header", "Footer", "Font",
                          "DocTitle", "Colors", "Color"})
        keys << key(p);
    return keys;
}

QString encodeMargins(const PrintMargins& m) {
    // Fields are the unit, the ten mm values in MarginField order and the mirror flag. The
    // defaults give "mm,25,15,25,25,0,15,15,2,2,0.5,0".
    QStringList f{QLatin1String(kUnits[int(m.unit)])};
    for (double v : m.mm)
        f << number(v);
    f << (m.mirror ? QStringLiteral("1") : QStringLiteral("0"));
    return f.join(QLatin1Char(','));
}

bool decodeMargins(const QString& text, PrintMargins* margins) {
    const QStringList f = text.split(QLatin1Char(','));
    // MarginFieldCount + 2 is 12 fields.
    if (f.size() != MarginFieldCount + 2)
        return false;
    PrintMargins m;
    int unit = -1;
    for (int i = 0; i < 4; ++i)
        if (f[0] == QLatin1String(kUnits[i]))
            unit = i;
    if (unit < 0)
        return false;
    m.unit = MarginUnit(unit);
    for (int i = 0; i < MarginFieldCount; ++i)
        if (!toNumber(f[i + 1], &m.mm[size_t(i)]))
            return false;
    // The mirror flag is lenient: text that is not a number reads as 0, meaning off, and is not
    // rejected.
    m.mirror = f.last().toInt() != 0;
    *margins = m;
    return true;
}

// default font, frame types, line colour, shaded colour, mirror, then per
// item: line number, alignment, font, text.
QString encodeHeaderFooter(const HeaderFooter& b) {
    // Five band fields come first, then four per item. Each font and text is encoded so it stays
    // one field.
    QStringList f{enc(b.defaultFont), QString::number(b.frameTypes), QString::number(b.lineColor),
                  QString::number(b.shadedColor), b.mirrorPosition ? QStringLiteral("1") : QStringLiteral("0")};
    for (const HeaderFooterItem& item : b.items)
        f << QString::number(item.lineNumber) << QLatin1String(kAlign[int(item.alignment)]) << enc(item.font)
          << enc(item.text);
    return f.join(QLatin1Char(','));
}

bool decodeHeaderFooter(const QString& text, HeaderFooter* band) {
    const QStringList f = text.split(QLatin1Char(','));
    // A band with no items has 5 fields and one item has 9. A count such as 7 is rejected.
    if (f.size() < 5 || (f.size() - 5) % 4 != 0)
        return false;
    HeaderFooter b;
    bool ok1 = false, ok2 = false, ok3 = false;
    b.defaultFont = dec(f[0]);
    // Unknown frame bits are dropped and colours keep only their low 24 bits. A bad number still
    // fails, through the ok flags.
    b.frameTypes = f[1].toInt(&ok1) & (FrameLine | FrameBox | FrameShaded);
    b.lineColor = f[2].toUInt(&ok2) & 0xFFFFFF;
    b.shadedColor = f[3].toUInt(&ok3) & 0xFFFFFF;
    b.mirrorPosition = f[4].toInt() != 0;
    if (!ok1 || !ok2 || !ok3)
        return false;
    for (qsizetype i = 5; i < f.size(); i += 4) {
        HeaderFooterItem item;
        bool ok = false;
        item.lineNumber = f[i].toInt(&ok);
        // Line numbers start at 1; 0 or less rejects the whole band.
        if (!ok || item.lineNumber < 1)
            return false;
        int align = -1;
        for (int a = 0; a < 3; ++a)
            if (f[i + 1] == QLatin1String(kAlign[a]))
                align = a;
        if (align < 0)
            return false;
        item.alignment = HFAlignment(align);
        item.font = dec(f[i + 2]);
        item.text = dec(f[i + 3]);
        b.items.push_back(item);
    }
    *band = b;
    return true;
}

void savePrintSettings(const PrintSettings& s, IniFile& ini) {
    ini.writeBool(kSection, key("Wrap"), s.wrap);
    ini.writeString(kSection, key("Title"), enc(s.title));
    ini.writeInt(kSection, key("Tag"), s.tag);
    ini.writeInt(kSection, key("TabWidth"), s.tabWidth);
    ini.writeInt(kSection, key("PageOffset"), s.pageOffset);
    ini.writeString(kSection, key("Name"), s.name);
    ini.writeString(kSection, key("Margins"), encodeMargins(s.margins));
    // The printed lines belong to the document being printed; none are kept.
    ini.writeString(kSection, key("Lines"), QString());
    ini.writeInt(kSection, key("LineOffset"), s.lineOffset);
    ini.writeBool(kSection, key("LineNumbersInMargin"), s.lineNumbersInMargin);
    ini.writeBool(kSection, key("LineNumbers"), s.lineNumbers);
    ini.writeString(kSection, key("Highlighter"), s.highlighter);
    ini.writeBool(kSection, key("Highlight"), s.highlight);
    ini.writeString(kSection, key("Header"), encodeHeaderFooter(s.header));
    ini.writeString(kSection, key("Footer"), encodeHeaderFooter(s.footer));
    ini.writeString(kSection, key("Font"), s.font);
    ini.writeString(kSection, key("DocTitle"), enc(s.docTitle));
    ini.writeBool(kSection, key("Colors"), s.colors);
    ini.writeString(kSection, key("Color"), QString::number(s.color));
}

void restorePrintSettings(PrintSettings& s, const IniFile& ini) {
    auto has = [&](const char* p) { return ini.hasKey(kSection, key(p)); };
    auto str = [&](const char* p) { return ini.readString(kSection, key(p)); };
    // Passing the current value as the default keeps it when the key is missing.
    s.wrap = ini.readBool(kSection, key("Wrap"), s.wrap);
    if (has("Title"))
        s.title = dec(str("Title"));
    s.tag = ini.readInt(kSection, key("Tag"), s.tag);
    // The tab width is clamped to 1..256, so a stored 0 becomes 1.
    s.tabWidth = qBound(1, ini.readInt(kSection, key("TabWidth"), s.tabWidth), 256);
    s.pageOffset = ini.readInt(kSection, key("PageOffset"), s.pageOffset);
    if (has("Name"))
        s.name = str("Name");
    // The result is ignored: on failure decodeMargins leaves s.margins as it was. The same holds
    // for the header and footer below.
    if (has("Margins"))
        decodeMargins(str("Margins"), &s.margins);
    s.lineOffset = ini.readInt(kSection, key("LineOffset"), s.lineOffset);
    s.lineNumbersInMargin = ini.readBool(kSection, key("LineNumbersInMargin"), s.lineNumbersInMargin);
    s.lineNumbers = ini.readBool(kSection, key("LineNumbers"), s.lineNumbers);
    if (has("Highlighter"))
        s.highlighter = str("Highlighter");
    s.highlight = ini.readBool(kSection, key("Highlight"), s.highlight);
    if (has("Header"))
        decodeHeaderFooter(str("Header"), &s.header);
    if (has("Footer"))
        decodeHeaderFooter(str("Footer"), &s.footer);
    if (has("Font"))
        s.font = str("Font");
    if (has("DocTitle"))
        s.docTitle = dec(str("DocTitle"));
    s.colors = ini.readBool(kSection, key("Colors"), s.colors);
    if (has("Color")) {
        bool ok = false;
        const uint c = str("Color").toUInt(&ok);
        // A non-numeric colour leaves the current one; a valid one is masked to 24 bits as in the
        // bands.
        if (ok)
            s.color = c & 0xFFFFFF;
    }
}

} // namespace cm
