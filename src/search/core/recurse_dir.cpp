#include "search/core/recurse_dir.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <vector>

namespace cm {

namespace {

bool sameChar(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Iterative glob with backtracking to the last star: linear for one star,
// never exponential.
bool globMatch(QStringView name, QStringView pattern) {
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || sameChar(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesFileMask(const QString& name, const QString& mask) {
    const QString m = mask.trimmed();
    if (m.isEmpty() || m == u"*.*" || m == u"*")
        return true;
    if (globMatch(name, m))
        return true;
    // "name.*" also matches "name", as masks have always done.
    return m.endsWith(u".*") && globMatch(name, QStringView(m).chopped(2));
}

bool RecurseDir::execute() {
    QByteArray dir = QFile::encodeName(directory);
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    scan(dir);
    if (onEnd)
        onEnd();
    return !aborted();
}

void RecurseDir::scan(const QByteArray& dir) {
    if (aborted())
        return;
    if (onDirFound)
        onDirFound(QFile::decodeName(dir));
    DIR* d = opendir(dir.constData());
    if (!d)
        return;
    struct Entry {
        QByteArray name;
        bool isDir;
    };
    std::vector<Entry> entries;
    const QByteArray prefix = dir.endsWith('/') ? dir : dir + '/';
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (lstat((prefix + n).constData(), &st) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        // Links are skipped: a linked file is reached through its own folder
        // (or lies outside the tree), and replacing through both names would
        // change it twice.
        if (type == DT_DIR) {
            if (recurseSubDirs)
                entries.push_back({QByteArray(n), true});
        } else if (type == DT_REG) {
            if (matchesFileMask(QFile::decodeName(n), mask))
                entries.push_back({QByteArray(n), false});
        }
    }
    closedir(d);
    // The folder is listed whole before any event, so files that a handler
    // writes (safe save's temporary files) are never reported.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& e : entries) {
        if (aborted())
            return;
        if (e.isDir)
            scan(prefix + e.name);
        else if (onFileFound)
            onFileFound(QFile::decodeName(prefix + e.name));
    }
}

} // namespace cm
