/*
 * Walks a folder tree depth first in name order, reporting each folder through onDirFound and each
 * regular file that fits the mask through onFileFound. With skipIgnored, hidden entries are left
 * out and git ignore rules gather on m_ignores: execute first loads the exclude file and
 * .gitignore files of the folders above the start when one of them holds .git, and scan pushes
 * each folder's own files on entry and pops them on leaving, so a rule applies only below its
 * folder. Each folder is read, filtered and sorted before any of its entries is reported, and the
 * walk stops once aborted() is true.
 */
#include "search/core/recurse_dir.h"

#include "platform/files/regular_file.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace cm {

namespace {

// Masks compare case-folded characters, so "*.TXT" matches "a.txt".
bool sameChar(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Iterative glob with backtracking to the last star: linear for one star,
// never exponential.
bool globMatch(QStringView name, QStringView pattern) {
    // starP and starN remember the last "*" and where it started; on a mismatch the star takes one
    // more character. "a*c" against "abbc": the star grows over "b", "b", then "c" matches at the
    // end.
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
    // Trailing stars match the empty rest.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesFileMask(const QString& name, const QString& mask) {
    const QString m = mask.trimmed();
    // These masks match every name, also one without a dot.
    if (m.isEmpty() || m == u"*.*" || m == u"*")
        return true;
    if (globMatch(name, m))
        return true;
    // "name.*" also matches "name", as masks have always done.
    return m.endsWith(u".*") && globMatch(name, QStringView(m).chopped(2));
}

namespace {

bool exists(const QByteArray& path) {
    struct stat st;
    // lstat does not follow links; any entry named .git counts, file or folder.
    return ::lstat(path.constData(), &st) == 0;
}

QByteArray parentOf(const QByteArray& dir) {
    const qsizetype slash = dir.lastIndexOf('/');
    // "/a/b" gives "/a", "/a" gives "/", while "/" and a name without a slash give an empty
    // result, which ends the upward loop.
    return slash <= 0 ? QByteArray(slash == 0 && dir.size() > 1 ? "/" : "") : dir.left(slash);
}

QByteArray joined(const QByteArray& dir, const char* name) {
    // Avoids a double slash when dir is "/".
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

} // namespace

void RecurseDir::loadIgnoreFile(const QByteArray& base, const QByteArray& path) {
    QByteArray content;
    // Any status but Ok, a missing file included, leaves the rules unchanged.
    if (readRegularFile(QFile::decodeName(path), &content, nullptr, 1 << 20) != ReadStatus::Ok)
        return;
    IgnoreFile file(content);
    if (!file.isEmpty())
        m_ignores.push_back({base, std::move(file)});
}

// A search that starts inside a repository obeys the ignore files above it.
void RecurseDir::loadParentRules(const QByteArray& dir) {
    // Stops at the first folder above that holds .git, or at "/"; that folder is pushed too.
    std::vector<QByteArray> chain; // the folders above dir, nearest first
    QByteArray root;
    for (QByteArray up = parentOf(dir); !up.isEmpty(); up = parentOf(up)) {
        chain.push_back(up);
        if (exists(joined(up, ".git"))) {
            root = up;
            break;
        }
        if (up == "/")
            break;
    }
    // Without a repository above, no outer rules apply and m_inRepository stays false.
    if (root.isEmpty())
        return;
    m_inRepository = true;
    // Exclude comes first, then the .gitignore files from the top down, so nearer files come later
    // in m_ignores and ignored() asks them first.
    loadIgnoreFile(root, joined(root, ".git/info/exclude"));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        loadIgnoreFile(*it, joined(*it, ".gitignore"));
}

bool RecurseDir::ignored(const QByteArray& path, const QByteArray& name, bool isDir) const {
    for (auto it = m_ignores.rbegin(); it != m_ignores.rend(); ++it) {
        const QByteArray& base = it->base;
        // Base "/r" gives skip 3, so "/r/a/b" is judged as "a/b"; the base itself is never judged.
        const qsizetype skip = base.endsWith('/') ? base.size() : base.size() + 1;
        if (!path.startsWith(base) || path.size() <= skip)
            continue;
        // The nearest file with a verdict decides; outer files are asked only when it says
        // nothing.
        if (const std::optional<bool> d = it->file.decide(path.mid(skip), name, isDir))
            return *d;
    }
    return false;
}

bool RecurseDir::execute() {
    QByteArray dir = QFile::encodeName(directory);
    // Trailing slashes go, but "/" itself is kept.
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    // The rules and repository state start over on each run.
    m_ignores.clear();
    m_inRepository = false;
    if (skipIgnored)
        loadParentRules(dir);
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
    // An unreadable folder has already been reported and is then skipped quietly.
    DIR* d = opendir(dir.constData());
    if (!d)
        return;
    struct Entry {
        QByteArray name;
        bool isDir;
    };
    std::vector<Entry> entries;
    const QByteArray prefix = dir.endsWith('/') ? dir : dir + '/';
    bool repositoryTop = false, hasIgnoreFile = false;
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        // Hidden entries are not listed, but a .git or .gitignore among them is noted for the
        // rules below.
        if (skipIgnored && n[0] == '.') {
            repositoryTop = repositoryTop || std::strcmp(n, ".git") == 0;
            hasIgnoreFile = hasIgnoreFile || std::strcmp(n, ".gitignore") == 0;
            continue; // hidden
        }
        unsigned char type = e->d_type;
        // Without a type from readdir, lstat decides; links and special files keep DT_UNKNOWN and
        // are left out.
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
            // The mask applies to files only; folders are always entered when recursing.
            if (matchesFileMask(QFile::decodeName(n), mask))
                entries.push_back({QByteArray(n), false});
        }
    }
    closedir(d);
    // Saved so that leaving this folder drops its rules and repository state.
    const size_t outerIgnores = m_ignores.size();
    const bool outerInRepository = m_inRepository;
    // A .git here makes this folder a repository top whose exclude file applies below it.
    if (repositoryTop) {
        m_inRepository = true;
        loadIgnoreFile(dir, prefix + ".git/info/exclude");
    }
    // A .gitignore counts only inside a repository.
    if (m_inRepository && hasIgnoreFile)
        loadIgnoreFile(dir, prefix + ".gitignore");
    if (m_ignores.size() > 0)
        std::erase_if(entries, [&](const Entry& e) { return ignored(prefix + e.name, e.name, e.isDir); });
    // The folder is listed whole before any event, so files that a handler
    // writes (safe save's temporary files) are never reported.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& e : entries) {
        if (aborted())
            break;
        if (e.isDir)
            scan(prefix + e.name);
        else if (onFileFound)
            onFileFound(QFile::decodeName(prefix + e.name));
    }
    m_ignores.resize(outerIgnores);
    m_inRepository = outerInRepository;
}

} // namespace cm
