#pragma once
// Converts a binary form file (an optional resource header FF 0A 00, a name,
// flags and a size, then "TPF0" and the typed property stream) to its text
// form ("object Form1: TForm1 ... end").
#include <QByteArray>
#include <QString>

namespace cm {

// False, leaving *out alone, when the input is not a complete binary form
// (text forms included).
bool convertBinaryFormToText(const QByteArray& in, QString* out);

} // namespace cm
