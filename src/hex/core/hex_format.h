#pragma once
// Texts of the hex view and of hex dumps: offsets in every style, digit
// cells, dump lines, and how many dump lines fit on a page.
#include "hex/core/hex_charsets.h"

#include <QChar>
#include <QString>

#include <functional>

namespace cm {

enum TOffsetDisplayStyle { odHexC = 0, odHexGeneral = 1, odHexDelphi = 2, odDec = 3, odOctal = 4, odNone = 5 };

// Octal digits with one extra leading "0": 0 -> "00", 8 -> "010".
QString octalText(qint64 n);
// Width of the offset column in characters for the given last row offset.
int offsetChars(TOffsetDisplayStyle style, qint64 lastRowOffset);
// The offset cell of a row starting at n, separator included (none for odNone).
QString offsetText(TOffsetDisplayStyle style, qint64 n, int offsetChars, QChar separator);
// The offset cell shown for empty data.
QString emptyOffsetText(TOffsetDisplayStyle style, QChar separator);
// The digit shown in a byte's first (column 0) or second (1) digit cell.
QChar digitChar(uchar b, int column, bool swapNibbles);
// 0 for the 1st, 3rd, ... group of digit columns (OddColumn colour), 1 otherwise.
int digitGroupParity(int byteInRow, int bytesPerColumn);

struct HexDumpFormat {
    int bytesPerLine = 16;
    int bytesPerColumn = 2;
    TOffsetDisplayStyle offsetDisplay = odHexC;
    QChar offsetSeparator = QLatin1Char(':'); // QChar() = none
    TOffsetDisplayStyle memFieldDisplay = odHexC;
    QChar memFieldSeparator = QLatin1Char(';');
    bool displayCharField = true;
    QChar charFieldSeparator; // none
    bool swapNibbles = false;
    int offsetChars = 0; // the source view's
    TTranslationType translation = ttAnsi;
    bool maskWhiteSpaces = true;
    QChar maskChar = QLatin1Char('.');
};

// One dump line for the row starting at start; last is the last byte that exists.
QString formatDumpLine(const HexDumpFormat& format, qint64 start, qint64 last,
                       const std::function<uchar(qint64)>& byteAt);

// Dump line height for a font's text height: 1.2 times, at least one more.
int dumpLineHeight(int textHeight);
// Lines that fit between top and bottom with an optional header and footer
// line; 0 means the page cannot hold a single line.
int dumpLinesPerPage(int top, int bottom, int lineHeight, bool header, bool footer);

} // namespace cm
