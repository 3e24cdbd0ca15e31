/*
 * Word counting, date and time texts and colour-value conversion, all as plain functions over
 * strings, with one shared flag. countWords walks the UTF-8 bytes once, and wordCountMessage
 * formats its result. shortDateFormat derives a month-first pattern from the locale. dateTimeText
 * and programShortDate both use that pattern. programShortDate switches to it only after
 * useInsertedShortDate has set the process-wide flag. colorText and parseColorText convert between
 * 0x00BBGGRR values and text in the same three modes.
 */
#include "editing/core/text_measures.h"

#include <atomic>

namespace cm {

WordCount countWords(std::string_view utf8) {
    WordCount count;
    bool inWord = false;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\r' || c == '\n') {
            inWord = false;
            continue;
        }
        // Continuation bytes (10xxxxxx) are skipped, so each code point counts once. For example,
        // "héllo wörld\n" gives 2 words and 10 characters.
        if ((c & 0xC0) != 0x80)
            ++count.characters;
        if (!inWord) {
            ++count.words;
            inWord = true;
        }
    }
    return count;
}

QString wordCountMessage(const WordCount& count) {
    return QStringLiteral("Words: \t\t\t%1\r\nNon-space characters: \t%2").arg(count.words).arg(count.characters);
}

namespace {
// Only useInsertedShortDate sets this flag, and nothing here clears it. Being atomic, it can be
// read from any thread.
std::atomic<bool> g_insertedShortDate{false};
} // namespace

QString shortDateFormat(const QLocale& locale) {
    // The locale's date separator: the first mark between the numbers of a
    // formatted date (invisible direction marks skipped). A locale that
    // writes month names or only blanks there has none ("22 Nov 2000"
    // under C): a date of bare numbers and blanks is no date, so ISO 8601.
    const QString probe = locale.toString(QDate(2000, 11, 22), QLocale::ShortFormat);
    for (const QChar c : probe) {
        if (c.isDigit() || c.category() == QChar::Other_Format)
            continue;
        if (c.isPunct() || c.isSymbol())
            return QStringLiteral("MM'%1'dd'%1'yyyy").arg(c);
        break;
    }
    return QStringLiteral("yyyy-MM-dd");
}

void useInsertedShortDate() {
    g_insertedShortDate.store(true);
}
bool insertedShortDateInUse() {
    return g_insertedShortDate.load();
}

QString programShortDate(const QDate& date, const QLocale& locale) {
    if (insertedShortDateInUse())
        return locale.toString(date, shortDateFormat(locale));
    return locale.toString(date, QLocale::ShortFormat);
}

QString dateTimeText(const QDateTime& when, const QLocale& locale) {
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // The long format ends with the time zone, which the inserted text leaves out.
    timeFormat.remove(QLatin1Char('t'));
    // Trimming drops the blank that stood before the removed zone. For example, "h:mm:ss AP t"
    // becomes "h:mm:ss AP".
    timeFormat = timeFormat.trimmed();
    return locale.toString(when.time(), timeFormat) + QLatin1Char(' ') +
           locale.toString(when.date(), shortDateFormat(locale));
}

QString dateTimeLongText(const QDateTime& when, const QLocale& locale) {
    const QTime t = when.time();
    // Hour 0 maps to 12 AM, hour 12 to 12 PM and hour 13 to 1 PM. The AM/PM text is fixed English,
    // while the day and month names come from the locale.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString time = QStringLiteral("%1:%2 %3")
                             .arg(hour12, 2, 10, QLatin1Char('0'))
                             .arg(t.minute(), 2, 10, QLatin1Char('0'))
                             .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    return time + QStringLiteral(", ") + locale.toString(when.date(), QStringLiteral("dddd, MMMM d, yyyy"));
}

QString colorText(quint32 bgr, ColorTextMode mode) {
    switch (mode) {
    case ColorTextMode::Decimal:
        return QString::number(bgr);
    case ColorTextMode::Hexadecimal:
        // Upper-casing leaves "$" as it is. Pure red, 0x000000FF, gives "$000000FF".
        return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
    case ColorTextMode::Html: {
        // Swaps the red and blue bytes. For example, 0x00336699 becomes rgb 0x996633, which gives
        // "#996633".
        const quint32 rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
        return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
    }
    }
    return {};
}

std::optional<quint32> parseColorText(const QString& text, ColorTextMode mode) {
    bool ok = false;
    if (mode == ColorTextMode::Html) {
        QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
        if (digits.size() < 6)
            return std::nullopt;
        quint32 rgb[3];
        for (int i = 0; i < 3; ++i) {
            rgb[i] = digits.mid(i * 2, 2).toUInt(&ok, 16);
            // toUInt accepts a sign, so a signed pair such as "+F" is rejected here. Only the
            // first six digits are read, and any text after them is ignored.
            if (!ok || digits.mid(i * 2, 2).startsWith(QLatin1Char('+')) ||
                digits.mid(i * 2, 2).startsWith(QLatin1Char('-')))
                return std::nullopt;
        }
        // "#FF8000" gives red 255, green 128 and blue 0, which packs as 0x000080FF.
        return rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
    }
    const QString t = text.trimmed();
    qint64 value = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // Negative values down to the signed 32-bit minimum are accepted. The cast wraps them, so "-1"
    // gives 0xFFFFFFFF.
    if (!ok || value < -2147483648LL || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return quint32(value);
}

} // namespace cm
