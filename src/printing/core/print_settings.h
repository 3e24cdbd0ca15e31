#pragma once
// The settings of the one print engine: margins (kept in mm, shown in a
// unit), options, and a header and footer made of text items.
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace cm {

enum class MarginUnit { Millimeters, Centimeters, Inches, Thousandths };

// Millimetres per unit.
double mmPerUnit(MarginUnit unit);
// "mm", "cm", "Inches", "Thousandths Of Inches" in the dialog's order.
QString marginUnitCaption(MarginUnit unit);
// A value in the given unit as the dialog shows it: shortest form, the
// locale's decimal separator, no group separators.
QString formatMargin(double mm, MarginUnit unit, const QString& localeName = {});
// Parses an edit's text in the locale; false when it holds no number.
bool parseMargin(const QString& text, MarginUnit unit, double* mm, const QString& localeName = {});

enum MarginField {
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    MarginGutter,
    MarginHeader,
    MarginFooter,
    MarginLeftHFTextIndent,
    MarginRightHFTextIndent,
    MarginHFInternalMargin,
    MarginFieldCount
};

struct PrintMargins {
    MarginUnit unit = MarginUnit::Millimeters;
    // In mm, indexed by MarginField.
    std::array<double, MarginFieldCount> mm{25, 15, 25, 25, 0, 15, 15, 2, 2, 0.5};
    bool mirror = false;
    bool operator==(const PrintMargins&) const = default;
};

enum class HFAlignment { Left, Right, Center };

struct HeaderFooterItem {
    QString text;
    QString font; // QFont::toString()
    int lineNumber = 1;
    HFAlignment alignment = HFAlignment::Left;
    bool operator==(const HeaderFooterItem&) const = default;
};

enum FrameType { FrameLine = 1, FrameBox = 2, FrameShaded = 4 };

using BgrColor = quint32; // 0x00BBGGRR

struct HeaderFooter {
    std::vector<HeaderFooterItem> items;
    QString defaultFont;
    int frameTypes = 0;
    BgrColor lineColor = 0x000000;
    BgrColor shadedColor = 0xC0C0C0; // silver
    bool mirrorPosition = false;
    bool operator==(const HeaderFooter&) const = default;
};

// The default font of header and footer: 10 pt Arial.
QString defaultBandFont();

struct PrintSettings {
    PrintSettings();

    PrintMargins margins;
    bool lineNumbers = false;
    bool lineNumbersInMargin = false;
    bool highlight = true;
    bool colors = true;
    bool wrap = true;
    HeaderFooter header;
    HeaderFooter footer;
    // Stored but not edited by the dialog.
    QString title;
    QString docTitle;
    int tabWidth = 8;
    QString font; // QFont::toString(); empty: the document's own
    BgrColor color = 0xFFFFFF;
    int lineOffset = 0;
    int pageOffset = 0;
    QString highlighter;
    QString name = QStringLiteral("SynEditPrint");
    int tag = 0;
    bool operator==(const PrintSettings&) const = default;
};

// "#RRGGBB" of a 0x00BBGGRR colour.
QString htmlColor(BgrColor color);

} // namespace cm
