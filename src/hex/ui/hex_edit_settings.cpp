// Stored display properties and the document window's defaults of HexEdit.
#include "hex/ui/hex_edit.h"

#include "platform/storage/form_storage.h"
#include "platform/storage/ini_file.h"

#include <QApplication>
#include <QPalette>

namespace cm {
namespace {

// Every HexEdit property is stored under this one section with a "HexEdit_" key prefix, so loading
// and saving always address the same entries.
const QString kSection = QStringLiteral("Child");

// Writes the nine colors as comma-separated colorToBgr integers, in the fixed order colorsFromText
// reads back; reordering either list would shift every stored color by position.
QString colorsToText(const THexColors& c) {
    QStringList parts;
    for (const QColor* col : {&c.Background, &c.Offset, &c.OddColumn, &c.EvenColumn, &c.ChangedBackground,
                              &c.ChangedText, &c.CursorFrame, &c.PositionBackground, &c.PositionText})
        parts << QString::number(colorToBgr(*col));
    return parts.join(QLatin1Char(','));
}

// All-or-nothing parse: there must be exactly nine fields, each trimmed and an integer in
// 0..0xFFFFFF, or it returns false before touching c, so a partly broken entry leaves the caller's
// colors as they were.
bool colorsFromText(const QString& text, THexColors* c) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 9)
        return false;
    QColor* cols[] = {&c->Background,  &c->Offset,      &c->OddColumn,          &c->EvenColumn,  &c->ChangedBackground,
                      &c->ChangedText, &c->CursorFrame, &c->PositionBackground, &c->PositionText};
    int values[9];
    for (int i = 0; i < 9; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || values[i] < 0 || values[i] > 0xFFFFFF)
            return false;
    }
    // Assignment happens only after all nine values have passed the check above.
    for (int i = 0; i < 9; ++i)
        *cols[i] = bgrToColor(values[i]);
    return true;
}

// Pairs each stored key with a getter and a setter on e, so one binding list serves both
// loadSettings (through restore) and saveSettings (through save). Setters that range-check ignore
// bad stored values and keep the current setting.
void bindProperties(FormStorage& s, HexEdit* e) {
    auto key = [](const char* prop) { return QStringLiteral("HexEdit_") + QLatin1String(prop); };
    s.bindBool(
        key("AllowInsertMode"), [e] { return e->AllowInsertMode(); }, [e](bool v) { e->setAllowInsertMode(v); });
    s.bindBool(
        key("AutoCaretMode"), [e] { return e->AutoCaretMode(); }, [e](bool v) { e->setAutoCaretMode(v); });
    s.bind(
        key("BackupExtension"), [e] { return e->BackupExtension(); },
        [e](const QString& v) { e->setBackupExtension(v); });
    s.bindInt(
        key("BytesPerColumn"), [e] { return e->BytesPerColumn(); }, [e](int v) { e->setBytesPerColumn(v); });
    s.bindInt(
        key("BytesPerLine"), [e] { return e->BytesPerLine(); },
        [e](int v) {
            // For example, a stored 0 or 300 is ignored and the current bytes per line stays.
            if (v >= 1 && v <= 256)
                e->setBytesPerLine(v);
        });
    s.bindInt(
        key("CaretStyle"), [e] { return int(e->CaretStyle()); },
        [e](int v) {
            // Stored integers outside csFull..csBottomLine are ignored, so the enum cast only sees
            // values within that span.
            if (v >= csFull && v <= csBottomLine)
                e->setCaretStyle(TCaretStyle(v));
        });
    s.bind(
        key("Colors"), [e] { return colorsToText(e->Colors()); },
        [e](const QString& v) {
            // Starts from the current colors so that a failed parse simply skips setColors.
            THexColors c = e->Colors();
            if (colorsFromText(v, &c))
                e->setColors(c);
        });
    s.bindBool(
        key("CreateBackup"), [e] { return e->CreateBackup(); }, [e](bool v) { e->setCreateBackup(v); });
    s.bind(
        key("Font"), [e] { return e->hexFont().toString(); },
        [e](const QString& v) {
            // The font is kept as QFont::toString text; text that fromString rejects leaves the
            // current font.
            QFont f;
            if (f.fromString(v))
                e->setHexFont(f);
        });
    s.bind(
        key("MaskChar"), [e] { return QString(e->MaskChar()); },
        [e](const QString& v) {
            // Only the first character is kept; an empty stored value keeps the current mask
            // character.
            if (!v.isEmpty())
                e->setMaskChar(v.at(0));
        });
    s.bindBool(
        key("MaskWhiteSpaces"), [e] { return e->MaskWhiteSpaces(); }, [e](bool v) { e->setMaskWhiteSpaces(v); });
    s.bindInt(
        key("OffsetDisplay"), [e] { return int(e->OffsetDisplay()); },
        [e](int v) {
            // Values outside odHexC..odNone are ignored.
            if (v >= odHexC && v <= odNone)
                e->setOffsetDisplay(TOffsetDisplayStyle(v));
        });
    s.bind(
        key("OffsetSeparator"),
        [e] { return e->OffsetSeparator().isNull() ? QString() : QString(e->OffsetSeparator()); },
        [e](const QString& v) { e->setOffsetSeparator(v.isEmpty() ? QChar() : v.at(0)); });
    s.bindBool(
        key("ReadOnlyView"), [e] { return e->ReadOnlyView(); }, [e](bool v) { e->setReadOnlyView(v); });
    s.bindInt(
        key("ScrollBars"), [e] { return e->ScrollBars(); }, [e](int v) { e->setScrollBars(v); });
    s.bindBool(
        key("ShowMarkerColumn"), [e] { return e->ShowMarkerColumn(); }, [e](bool v) { e->setShowMarkerColumn(v); });
    s.bindInt(
        key("Translation"), [e] { return int(e->Translation()); },
        [e](int v) {
            // Values outside ttAnsi..ttEBCDIC are ignored.
            if (v >= ttAnsi && v <= ttEBCDIC)
                e->setTranslation(TTranslationType(v));
        });
    s.bindBool(
        key("WantTabs"), [e] { return e->WantTabs(); }, [e](bool v) { e->setWantTabs(v); });
}

} // namespace

// Both background colors take the application palette's Base color, so they follow the current
// theme; the other seven come from fixed BGR integers through bgrToColor.
THexColors HexEdit::documentDefaultColors() {
    THexColors c;
    const QColor window = QApplication::palette().color(QPalette::Base);
    c.Background = window;
    c.PositionBackground = bgrToColor(0x000080);
    c.PositionText = bgrToColor(0x0000FF);
    c.ChangedBackground = window;
    c.ChangedText = bgrToColor(0x0000FF);
    c.CursorFrame = bgrToColor(0);
    c.Offset = bgrToColor(0);
    c.OddColumn = bgrToColor(0xFF0000);
    c.EvenColumn = bgrToColor(0x800000);
    return c;
}

// Settings a new document's hex view starts with, before any stored settings are applied over
// them. The font asks for Courier New at 13 pixels, and the TypeWriter hint and fixed pitch
// request a monospace fallback if that family is missing.
void HexEdit::applyDocumentDefaults() {
    setBytesPerColumn(2);
    setTranslation(ttAnsi);
    setBackupExtension(QStringLiteral(".BAK"));
    setOffsetDisplay(odHexGeneral);
    setBytesPerLine(16);
    setFocusFrame(false);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    setHexFont(f);
    setOffsetSeparator(QLatin1Char(':'));
    setAllowInsertMode(true);
    setColors(documentDefaultColors());
}

// A fresh FormStorage is bound to this object on each call; restore then pushes the stored values
// through the setters in bindProperties.
void HexEdit::loadSettings(const IniFile& ini) {
    FormStorage storage(kSection);
    bindProperties(storage, this);
    storage.restore(ini);
}

// bindProperties takes a non-const HexEdit because its bindings include setters, hence the
// const_cast in this const method.
void HexEdit::saveSettings(IniFile& ini) const {
    FormStorage storage(kSection);
    bindProperties(storage, const_cast<HexEdit*>(this));
    storage.save(ini);
}

} // namespace cm
