/*
 * Builds word files from plain word lists: makeEnglishDictionary gives a sorted, deduplicated
 * ASCII dictionary text, and wordListLines extracts the bare words from a list file.
 */
#include "language/core/dictionary_gen.h"

#include "platform/storage/line_file.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <string>

namespace cm {

QByteArray makeEnglishDictionary(const QByteArray& wordList) {
    std::set<std::string> words;
    for (const QByteArray& line : wordList.split('\n')) {
        QByteArray l = line;
        if (l.endsWith('\r'))
            l.chop(1);
        // The whole line is dropped, not just the bytes outside ASCII.
        if (std::any_of(l.begin(), l.end(), [](char c) { return uchar(c) >= 0x80; }))
            continue;
        // "don't" gives "don" and "t".
        for (const QByteArray& part : l.split('\'')) {
            if (!part.isEmpty())
                words.insert(part.toLower().toStdString());
        }
    }
    QByteArray out;
    for (const std::string& w : words) {
        out += QByteArray::fromStdString(w);
        out += "\r\n";
    }
    return out;
}

QStringList wordListLines(const QByteArray& bytes) {
    QStringList words;
    for (QString line : splitDataFileLines(bytes)) {
        // Cut at the first slash, tab or space: "cat/S" gives "cat".
        const qsizetype cut = line.indexOf(QRegularExpression(QStringLiteral("[/\\t ]")));
        if (cut >= 0)
            line.truncate(cut);
        if (!line.isEmpty())
            words << line;
    }
    return words;
}

} // namespace cm
