#pragma once
// Small text rules of the editing commands that need no display: the word
// count, the date and time texts, and colour values as text.
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>
#include <string_view>

namespace cm {

// --- word count ---------------------------------------------------------
// Separators are space, CR and LF (a tab is an ordinary character); words
// are maximal runs of other characters. Characters count code points.
struct WordCount {
    quint64 words = 0;
    quint64 characters = 0;
};
WordCount countWords(std::string_view utf8);
// "Words: \t\t\t<n>\r\nNon-space characters: \t<n>"
QString wordCountMessage(const WordCount& count);

// --- date and time ------------------------------------------------------
// The short date of Insert Date & Time is "MM/DD/YYYY" with the locale's
// date separator, or ISO 8601 ("yyyy-MM-dd") for a locale whose short date
// has no separator mark; once that command has run, the program's short
// dates use it for the rest of the run.
QString shortDateFormat(const QLocale& locale);
void useInsertedShortDate();
bool insertedShortDateInUse();
// A short date as the program shows it now: the locale's short format
// until Insert Date & Time has run, "MM/DD/YYYY" after.
QString programShortDate(const QDate& date, const QLocale& locale = QLocale());
// The locale's long time format (without a time zone), a space, the short date.
QString dateTimeText(const QDateTime& when, const QLocale& locale);
// "hh:mm AM/PM, dddd, mmmm d, yyyy".
QString dateTimeLongText(const QDateTime& when, const QLocale& locale);

// --- colours --------------------------------------------------------------
// Values are 0x00BBGGRR (red in the lowest byte).
enum class ColorTextMode { Decimal = 0, Hexadecimal = 1, Html = 2 };
QString colorText(quint32 bgr, ColorTextMode mode);
// Decimal and Hexadecimal: an integer (decimal, or hex after a leading "$");
// Html: one leading "#" dropped, then six hex digits red, green, blue.
std::optional<quint32> parseColorText(const QString& text, ColorTextMode mode);

} // namespace cm
