/*
 * Implements the text case conversions and character filters with ASCII-only helpers for letters,
 * digits and case. The name and title conversions lower-case the whole string first, then split it
 * with wordPieces and upper-case the first character of the chosen pieces. Every filter runs
 * through keepIf with a per-character test.
 */
#include "editing/core/str_con.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>

namespace cm {

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
// Case changes by the fixed distance of 32 between ASCII upper and lower letters, and any other
// character comes back as given.
QChar upper(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}
QChar lower(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}

QString keepIf(const QString& s, const std::function<bool(QChar)>& keep) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (keep(c))
            out += c;
    return out;
}

// Pieces cut before every letter that follows a non-letter; each carries the
// non-letters after its word. The pieces joined give the string back.
QStringList wordPieces(const QString& s) {
    QStringList pieces;
    qsizetype begin = 0;
    // Example: "  ann-marie o'neil" gives "  ", "ann-", "marie ", "o'" and "neil", so the first
    // piece can hold no letter at all. An empty string gives no pieces.
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (isLetter(s.at(i)) && !isLetter(s.at(i - 1))) {
            pieces << s.mid(begin, i - begin);
            begin = i;
        }
    }
    if (begin < s.size())
        pieces << s.mid(begin);
    return pieces;
}

QString leadingLetters(const QString& piece) {
    qsizetype n = 0;
    while (n < piece.size() && isLetter(piece.at(n)))
        ++n;
    return piece.left(n);
}

} // namespace

QString StrUpperCase(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        c = upper(c);
    return out;
}

QString StrLowerCase(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        c = lower(c);
    return out;
}

QString StrNameCase(const QString& s) {
    const QString low = StrLowerCase(s);
    if (low.size() <= 1)
        return StrUpperCase(low);
    QString out;
    out.reserve(low.size());
    for (QString piece : wordPieces(low)) {
        piece[0] = upper(piece.at(0));
        // Surname prefixes: "mcdonald" becomes "McDonald" and "macleod" becomes "MacLeod".
        // "o'neil" comes out as "O'Neil" because "neil" is a piece of its own.
        if (piece.size() > 2 && piece.startsWith(QLatin1String("Mc")))
            piece[2] = upper(piece.at(2));
        if (piece.size() > 3 && piece.startsWith(QLatin1String("Mac")))
            piece[3] = upper(piece.at(3));
        out += piece;
    }
    return out;
}

QString StrTitleCase(const QString& s) {
    static const std::array<QLatin1String, 5> kMinorWords = {QLatin1String("the"), QLatin1String("and"),
                                                             QLatin1String("of"), QLatin1String("before"),
                                                             QLatin1String("after")};
    QString low = StrLowerCase(s);
    if (low.isEmpty())
        return low;
    // Only the very first character is raised for the first piece, which is never tested as a
    // minor word. With leading blanks, "  the cat" keeps its first word lower-case and gives "
    // the Cat", while "the end of it" gives "The End of It".
    low[0] = upper(low.at(0));
    if (low.size() == 1)
        return low;
    const QStringList pieces = wordPieces(low);
    QString out = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        QString piece = pieces.at(i);
        const QString word = leadingLetters(piece);
        const bool minor = std::find(kMinorWords.begin(), kMinorWords.end(), word) != kMinorWords.end();
        // "it's", "don't": a letter right after an apostrophe ends a word rather than starting one.
        const bool afterApostrophe =
            out.endsWith(QLatin1Char('\'')) && out.size() >= 2 && isLetter(out.at(out.size() - 2));
        if (!minor && !afterApostrophe)
            piece[0] = upper(piece.at(0));
        out += piece;
    }
    return out;
}

QString StrSentenceCase(const QString& s) {
    QString out = StrLowerCase(s);
    if (!out.isEmpty())
        out[0] = upper(out.at(0));
    return out;
}

QString StrStripNNumeric(const QString& s) {
    return keepIf(s, isDigit);
}
QString StrStripNumeric(const QString& s) {
    return keepIf(s, [](QChar c) { return !isDigit(c); });
}
QString StrStripAlphabetical(const QString& s) {
    return keepIf(s, [](QChar c) { return !isLetter(c); });
}
QString StrStripNAlphabetical(const QString& s) {
    return keepIf(s, isLetter);
}
QString StrStripAlphanumeric(const QString& s) {
    return keepIf(s, [](QChar c) { return !isDigit(c) && !isLetter(c); });
}
QString StrStripNAlphanumeric(const QString& s) {
    return keepIf(s, [](QChar c) { return isDigit(c) || isLetter(c); });
}

QString StrStripNFloat(const QString& s, QChar decimalSeparator) {
    // The flag lives outside the lambda, so only the first separator is kept: "1.2.3" with "."
    // gives "1.23", and a sign is dropped.
    bool separatorSeen = false;
    return keepIf(s, [&](QChar c) {
        if (isDigit(c))
            return true;
        if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            return true;
        }
        return false;
    });
}

QString StrReplaceAll(const QString& text, const QString& from, const QString& to) {
    // An empty from would be found at copied again and again without advancing it, so it is turned
    // away here.
    if (from.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    // The search restarts after each match, so "aaa" with "aa" replaced by "b" gives "ba".
    for (qsizetype at; (at = text.indexOf(from, copied, Qt::CaseSensitive)) >= 0; copied = at + from.size()) {
        out += QStringView(text).mid(copied, at - copied);
        out += to;
    }
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace cm
