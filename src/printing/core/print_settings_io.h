#pragma once
// The print settings in section "Settings" of Calamint.ini: 19 keys
// "SynEditPrint_<Property>". Numbers use the C locale, fonts
// QFont::toString(), colours 0x00BBGGRR in decimal; class-typed values are
// comma-separated fields, each percent-encoded.
#include "printing/core/print_settings.h"

#include <QStringList>

namespace cm {

class IniFile;

QStringList printSettingsKeys();
void savePrintSettings(const PrintSettings& settings, IniFile& ini);
// A missing or unreadable key leaves that setting as it is.
void restorePrintSettings(PrintSettings& settings, const IniFile& ini);

QString encodeMargins(const PrintMargins& margins);
bool decodeMargins(const QString& text, PrintMargins* margins);
QString encodeHeaderFooter(const HeaderFooter& band);
bool decodeHeaderFooter(const QString& text, HeaderFooter* band);

} // namespace cm
