/*
 * Searches files for matching lines and runs that search over a folder walk, a list of open
 * documents' texts or a project's file list, turning the hits into Results lines. findInFile reads
 * a file into a per-thread buffer, searchBytes turns away binary heads and decodes files with a
 * byte order mark, findInText chooses between UTF-8, raw ANSI and decoded search, and searchText
 * turns candidates into whole numbered lines. runFindInFiles builds one matcher that every
 * searching thread reads. In folder mode OrderedWalk builds each file's lines on the thread that
 * searched it and hands them to the sink in walk order, where the totals grow; the totals line is
 * appended last.
 */
#include "search/core/files_search.h"

#include "platform/documents/file_kind.h"
#include "platform/files/regular_file.h"
#include "platform/text/charsets.h"
#include "platform/text/text_codec.h"
#include "search/core/files_lines.h"
#include "search/core/ordered_walk.h"
#include "search/core/results_format.h"
#include "search/core/search_file_read.h"

#include <cstring>
#include <thread>

namespace cm {

namespace {

// Builds a string of exactly n characters, one per byte through ansiToUnicode, so the shown line
// keeps the byte layout it was matched in.
QString ansiLine(const char* p, qint64 n) {
    QString s(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i)
        s[i] = ansiToUnicode(static_cast<uchar>(p[i]));
    return s;
}

// Checks for the UTF-8, UTF-16 LE and UTF-16 BE byte order marks; such files are decoded first and
// searched as UTF-8.
bool hasBom(const QByteArray& b) {
    return b.startsWith("\xEF\xBB\xBF") || b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF");
}

// The whole buffer is searched for candidates; line bounds are looked up
// only around them, and lines are counted only up to each one.
FileHits searchText(const char* d, qint64 size, const FilesMatcher& matcher, bool ansi, qint64 from) {
    FileHits hits;
    LineBreaks breaks(d, size);
    qint64 lineStart = 0, index = 0;
    for (qint64 at = from; (at = matcher.findCandidate(d, size, at, ansi)) >= 0;) {
        const qint64 start = breaks.lineStart(lineStart, at);
        index += breaks.count(lineStart, start);
        const qint64 end = breaks.lineEnd(at);
        // A candidate need not be a match, so the whole line is counted again; zero means a false
        // candidate and nothing is recorded.
        if (const quint64 n = matcher.countInLine(d + start, end - start, true, ansi)) {
            hits.lines.push_back(
                {index, n, ansi ? ansiLine(d + start, end - start) : QString::fromUtf8(d + start, end - start)});
            hits.occurrences += n;
        }
        // The search resumes at the next line, so a line with several matches is recorded once,
        // with its count n.
        at = breaks.nextLine(end);
        // Stopping here also keeps index from counting a line past the end.
        if (at >= size)
            break;
        lineStart = at;
        ++index;
    }
    return hits;
}

} // namespace

// With utf8 true the bytes are already UTF-8 and are searched whole from the start.
FileHits findInText(const QByteArray& text, const FilesMatcher& matcher, bool utf8) {
    const char* d = text.constData();
    const qint64 size = text.size();
    if (utf8)
        return searchText(d, size, matcher, false, 0);
    // Every match holds the prefilter's ASCII bytes, in UTF-8 and in ANSI
    // alike: most files end here, after one pass at memory speed.
    qint64 first = 0;
    // An empty prefilter offers no cheap rejection; first then stays 0.
    if (!matcher.prefilter().isEmpty() && (first = matcher.prefilter().find(d, 0, size)) < 0)
        return {};
    // Searching can start at the prefilter's first hit because no match lies before it; the lines
    // before it are still counted, since searchText starts lineStart at 0.
    if (isValidUtf8(text))
        return searchText(d, size, matcher, false, first);
    // A plain ASCII search text matches the raw bytes of any ASCII-compatible encoding, so nothing
    // is decoded and the lines are shown through ansiLine.
    if (matcher.isAsciiPlain())
        return searchText(d, size, matcher, true, first);
    // Otherwise the bytes are decoded and searched from 0: decoding moves byte offsets, so the
    // prefilter's first hit no longer applies.
    const QByteArray decoded = decodeText(text, nullptr);
    return searchText(decoded.constData(), decoded.size(), matcher, false, 0);
}

namespace {

std::optional<FileHits> searchBytes(const QByteArray& bytes, const FilesMatcher& matcher) {
    // A NUL byte near the start is the cheap sign that the full test is needed.
    const qint64 head = qMin<qint64>(bytes.size(), kFileKindWindow);
    // Only a NUL in the first kFileKindWindow bytes triggers the full classification; UTF-16 text
    // holds NULs beside its ASCII characters, which is why Utf16 is still accepted.
    if (memchr(bytes.constData(), 0, size_t(head))) {
        const FileKind kind = classifyFileHead(QByteArray::fromRawData(bytes.constData(), head));
        if (kind != FileKind::Text && kind != FileKind::Utf8 && kind != FileKind::Utf16)
            return std::nullopt;
    }
    if (hasBom(bytes))
        return findInText(decodeText(bytes, nullptr), matcher, true);
    return findInText(bytes, matcher, false);
}

} // namespace

std::optional<FileHits> findInFile(const QString& path, const FilesMatcher& matcher) {
    // One buffer per thread: no fresh pages for every file; a large one is let go.
    thread_local QByteArray bytes;
    // Stays nullopt when the file cannot be read, which is how unreadable files differ from files
    // without hits.
    std::optional<FileHits> hits;
    if (readSearchedFile(path, &bytes))
        hits = searchBytes(bytes, matcher);
    // A buffer that grew past 16 MiB (16 << 20 bytes) is dropped so one large file does not pin
    // that memory in a thread.
    if (bytes.capacity() > (16 << 20))
        bytes = QByteArray();
    return hits;
}

namespace {

struct FileLines {
    QStringList lines;
    quint64 matched = 0;
    quint64 occurrences = 0;
};

// Files without hits give no lines at all, not even a header; the reserve covers separator, header
// and footer around the match lines.
FileLines fileLines(const QString& text, const QString& file, const FileHits& hits, bool footer) {
    FileLines out;
    if (hits.lines.empty())
        return out;
    out.lines.reserve(qsizetype(hits.lines.size()) + 3);
    out.lines.append(results::separator());
    out.lines.append(results::findHeader(text, file));
    for (const LineHit& h : hits.lines)
        out.lines.append(results::matchLine(file, h.index, h.text));
    if (footer)
        out.lines.append(results::findFooter(text, file, hits.lines.size(), hits.occurrences));
    out.matched = hits.lines.size();
    out.occurrences = hits.occurrences;
    return out;
}

void addTotals(FilesRunTotals* totals, const FileLines& f) {
    totals->matchedLines += f.matched;
    totals->occurrences += f.occurrences;
}

} // namespace

// hardware_concurrency may return 0 when unknown; the bound keeps the result between 1 and 16.
int defaultSearchThreads() {
    return int(qBound(1u, std::thread::hardware_concurrency(), 16u));
}

FilesRunTotals runFindInFiles(const FindInFilesRequest& request, const FilesRunSink& sink) {
    FilesRunTotals totals;
    const FilesMatcher matcher(request.options);
    const QString& text = request.options.text;
    // The run still ends with a totals line of zeros.
    if (!matcher.canMatch()) {
        // Nothing can match: no file is read.
    } else if (request.source == FindInFilesRequest::Source::Folder) {
        RecurseDir walker;
        walker.directory = request.directory;
        walker.mask = request.mask;
        walker.recurseSubDirs = request.subDirs;
        walker.skipIgnored = request.skipIgnored;
        // Lines are made by the thread that searched the file.
        OrderedWalk<FileLines> walk(
            [&](const QString& file) {
                const std::optional<FileHits> hits = findInFile(file, matcher);
                // An unreadable or binary file yields empty lines, so it still gets its status
                // call and adds zero to the totals.
                return hits ? fileLines(text, file, *hits, true) : FileLines();
            },
            [&](const QString& file, FileLines& found) {
                sink.status(file);
                addTotals(&totals, found);
                if (!found.lines.isEmpty())
                    sink.append(found.lines);
            },
            sink.cancelled);
        // At least one thread: with 1 the calling thread walks and searches alone, without
        // helpers.
        walk.run(walker, qMax(1, request.threads));
    } else {
        auto searchOne = [&](const QString& name, const QByteArray* utf8) {
            // Cancellation is checked before each file; returning false stops the list loops
            // below.
            if (sink.cancelled())
                return false;
            sink.status(name);
            FileHits hits;
            // Open documents are searched in their in-memory UTF-8 text, not as saved on disk.
            if (utf8) {
                hits = findInText(*utf8, matcher, true);
            } else if (auto found = findInFile(name, matcher)) {
                hits = std::move(*found); // missing or unreadable: searched as empty
            }
            // No footer line per file in document and project mode.
            const FileLines lines = fileLines(text, name, hits, false);
            addTotals(&totals, lines);
            if (!lines.lines.isEmpty())
                sink.append(lines.lines);
            return true;
        };
        if (request.source == FindInFilesRequest::Source::Documents) {
            for (const auto& [name, utf8] : request.documents)
                if (!searchOne(name, &utf8))
                    break;
        } else if (request.projectFiles) {
            for (const QString& name : *request.projectFiles)
                if (!searchOne(name, nullptr))
                    break;
        }
    }
    // Appended on every path, also after a cancel or when nothing can match.
    sink.append(results::findTotals(text, totals.matchedLines, totals.occurrences));
    return totals;
}

} // namespace cm
