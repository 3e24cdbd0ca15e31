/*
 * Finds Hunspell's en_US dictionary and MyThes' th_en_US_v2 thesaurus under the XDG data folders
 * and wraps them behind LanguageService. xdgDataFolders gives the search order, findPair picks the
 * first folder that holds both files of a provider, and the constructor opens a provider only when
 * both of its paths are files. Each open provider records whether its encoding is UTF-8, and words
 * cross into and out of it as UTF-8 or Latin-1 to match. Without a speller, checkWord returns
 * false and suggestions is empty; without a thesaurus, synonyms returns an empty list with found
 * false.
 */
#include "language/core/language_service.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio> // mythes.hxx uses FILE without including it
#include <hunspell/hunspell.hxx>
#include <mythes.hxx>

namespace cm {

namespace {

QStringList xdgDataFolders() {
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME falls back to ~/.local/share, so the home folder is
    // always searched first.
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // The default system folders apply only when XDG_DATA_DIRS is unset or empty.
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    // Empty pieces such as those from "::" are skipped and relative folders are dropped, so every
    // entry is an absolute path.
    for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            folders << d;
    return folders;
}

// On a match both outputs are written together; when no folder has both files neither is touched,
// so the caller's empty paths stay empty.
bool findPair(const QStringList& folders, const QString& stem, const char* ext1, const char* ext2, QString* first,
              QString* second) {
    for (const QString& folder : folders) {
        const QString a = folder + QLatin1Char('/') + stem + QLatin1String(ext1);
        const QString b = folder + QLatin1Char('/') + stem + QLatin1String(ext2);
        if (QFileInfo(a).isFile() && QFileInfo(b).isFile()) {
            *first = a;
            *second = b;
            return true;
        }
    }
    return false;
}

bool isUtf8Name(const char* encoding) {
    // Case and hyphens are ignored, so "utf-8", "UTF8" and "Utf-8" all count as UTF-8; a null name
    // counts as not UTF-8.
    return encoding && QByteArray(encoding).toUpper().replace("-", "") == "UTF8";
}

} // namespace

HunspellPaths findHunspellPaths() {
    HunspellPaths paths;
    const QStringList folders = xdgDataFolders();
    // The results of findPair are not checked, because a miss leaves that provider's paths empty
    // and the constructor then skips it.
    findPair(folders, QStringLiteral("hunspell/en_US"), ".aff", ".dic", &paths.aff, &paths.dic);
    findPair(folders, QStringLiteral("mythes/th_en_US_v2"), ".idx", ".dat", &paths.thesIdx, &paths.thesDat);
    return paths;
}

HunspellService::HunspellService() : HunspellService(findHunspellPaths()) {}

HunspellService::HunspellService(const HunspellPaths& paths) {
    if (QFileInfo(paths.aff).isFile() && QFileInfo(paths.dic).isFile()) {
        // The paths go to the libraries as local 8-bit file name bytes from QFile::encodeName.
        m_speller = std::make_unique<Hunspell>(QFile::encodeName(paths.aff).constData(),
                                               QFile::encodeName(paths.dic).constData());
        m_spellerUtf8 = isUtf8Name(m_speller->get_dict_encoding().c_str());
    }
    if (QFileInfo(paths.thesIdx).isFile() && QFileInfo(paths.thesDat).isFile()) {
        m_thesaurus = std::make_unique<MyThes>(QFile::encodeName(paths.thesIdx).constData(),
                                               QFile::encodeName(paths.thesDat).constData());
        m_thesaurusUtf8 = isUtf8Name(m_thesaurus->get_th_encoding());
    }
}

HunspellService::~HunspellService() = default;

QByteArray HunspellService::toSpeller(const QString& s) const {
    // Words go to the speller in its own encoding; for a non-UTF-8 dictionary, characters outside
    // Latin-1 cannot be represented.
    return m_spellerUtf8 ? s.toUtf8() : s.toLatin1();
}

QString HunspellService::fromSpeller(const std::string& s) const {
    return m_spellerUtf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size()));
}

bool HunspellService::checkWord(const QString& word) {
    if (!m_speller)
        return false;
    return m_speller->spell(toSpeller(word).toStdString());
}

QStringList HunspellService::suggestions(const QString& word) {
    QStringList list;
    if (!m_speller)
        return list;
    for (const std::string& s : m_speller->suggest(toSpeller(word).toStdString()))
        list << fromSpeller(s);
    return list;
}

// Only a parenthesized note at the very end is looked at, and it may not hold nested parentheses:
// "big (similar term)" gives "big", "small (antonym)" gives an empty string, and "large" comes
// back trimmed and unchanged.
QString synonymEntry(const QString& raw) {
    static const QRegularExpression note(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = note.match(raw);
    if (!m.hasMatch())
        return raw.trimmed();
    if (m.captured(1).trimmed().compare(QLatin1String("antonym"), Qt::CaseInsensitive) == 0)
        return {};
    return raw.left(m.capturedStart()).trimmed();
}

QStringList HunspellService::synonyms(const QString& word, bool* found) {
    QStringList list;
    if (found)
        *found = false;
    if (!m_thesaurus || word.isEmpty())
        return list;
    // The thesaurus is searched with the lower-cased word, in the thesaurus's own encoding.
    const QByteArray key = m_thesaurusUtf8 ? word.toLower().toUtf8() : word.toLower().toLatin1();
    mentry* meanings = nullptr;
    // Lookup fills meanings with an array of count meanings, each holding count synonym strings in
    // psyns.
    const int count = m_thesaurus->Lookup(key.constData(), int(key.size()), &meanings);
    for (int m = 0; m < count; ++m) {
        for (int i = 0; i < meanings[m].count; ++i) {
            const char* raw = meanings[m].psyns[i];
            const QString entry = synonymEntry(m_thesaurusUtf8 ? QString::fromUtf8(raw) : QString::fromLatin1(raw));
            // Antonyms come back empty from synonymEntry and are dropped here.
            if (!entry.isEmpty())
                list << entry;
        }
    }
    // The meanings array is handed back to MyThes to free only when the lookup found something.
    if (count > 0)
        m_thesaurus->CleanUpAfterLookup(&meanings, count);
    if (found)
        *found = count > 0;
    return list;
}

} // namespace cm
