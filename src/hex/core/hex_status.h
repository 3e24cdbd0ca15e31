#pragma once
// The status bar texts of a document in the hex view.
#include <QString>

namespace cm {

class HexDocument;

struct HexStatusTexts {
    QString modified;  // "Modified" or empty
    QString position;  // "Pos: 1,234"
    QString selection; // "Sel: 10 - 20" or empty
    QString access;    // "RO" (read-only view) or "RW"
    QString mode;      // "Ins" or "Ovw"
    QString size;      // "Size: 1,234"
    QString fileState; // "R" (no writable file behind the data) or "A"
};

// 1234567 -> "1,234,567"
QString groupedNumber(qint64 n);
HexStatusTexts hexStatusTexts(const HexDocument& doc);

} // namespace cm
