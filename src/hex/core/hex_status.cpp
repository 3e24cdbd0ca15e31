/*
 * Formats a HexDocument's state into the status bar strings, with positions, selection bounds and
 * size written with comma thousands separators by groupedNumber.
 */
#include "hex/core/hex_status.h"

#include "hex/core/hex_document.h"

namespace cm {

QString groupedNumber(qint64 n) {
    QString digits = QString::number(n < 0 ? -n : n);
    // Commas are inserted from the right, so earlier positions stay valid. Example: "1234567" gets
    // commas at 4, then at 1, giving "1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    // The sign was stripped first so it is not counted as a digit.
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

HexStatusTexts hexStatusTexts(const HexDocument& doc) {
    HexStatusTexts t;
    t.modified = doc.isModified() ? QStringLiteral("Modified") : QString();
    t.position = QStringLiteral("Pos: ") + groupedNumber(doc.GetCursorPos());
    if (doc.hasSelection())
        t.selection = QStringLiteral("Sel: ") + groupedNumber(doc.selLow()) + QStringLiteral(" - ") +
                      groupedNumber(doc.selHigh());
    t.access = doc.ReadOnlyView() ? QStringLiteral("RO") : QStringLiteral("RW");
    t.mode = doc.insertMode() ? QStringLiteral("Ins") : QStringLiteral("Ovw");
    t.size = QStringLiteral("Size: ") + groupedNumber(doc.DataSize());
    t.fileState = doc.ReadOnlyFile() ? QStringLiteral("R") : QStringLiteral("A");
    return t;
}

} // namespace cm
