#include "search/core/files_search.h"

#include "platform/documents/file_kind.h"
#include "platform/files/regular_file.h"
#include "platform/text/charsets.h"
#include "platform/text/text_codec.h"
#include "search/core/files_lines.h"
#include "search/core/recurse_dir.h"
#include "search/core/results_format.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace cm {

namespace {

QString ansiLine(const char* p, qint64 n) {
    QString s(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i)
        s[i] = ansiToUnicode(static_cast<uchar>(p[i]));
    return s;
}

bool hasBom(const QByteArray& b) {
    return b.startsWith("\xEF\xBB\xBF") || b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF");
}

// Regular expressions look at each line on its own.
FileHits findByLines(const QByteArray& text, const FilesMatcher& matcher) {
    FileHits hits;
    const char* d = text.constData();
    const qint64 size = text.size();
    LineBreaks breaks(d, size);
    qint64 index = 0;
    for (qint64 start = 0; start < size; ++index) {
        const qint64 end = breaks.lineEnd(start);
        if (const quint64 n = matcher.countInLine(d + start, end - start, true)) {
            hits.lines.push_back({index, n, QString::fromUtf8(d + start, end - start)});
            hits.occurrences += n;
        }
        start = breaks.nextLine(end);
    }
    return hits;
}

} // namespace

FileHits findInText(const QByteArray& text, const FilesMatcher& matcher, bool utf8) {
    if (matcher.isRegex())
        return findByLines(text, matcher);
    FileHits hits;
    const char* d = text.constData();
    const qint64 size = text.size();
    LineBreaks breaks(d, size);
    int valid = utf8 ? 1 : -1; // -1: not looked at yet
    qint64 lineStart = 0, index = 0, len = 0;
    // The whole buffer is searched; lines are counted only up to each hit.
    for (qint64 at = 0; (at = matcher.findPlain(d, size, at, &len)) >= 0;) {
        const qint64 start = breaks.lineStart(lineStart, at);
        index += breaks.count(lineStart, start);
        const qint64 end = breaks.lineEnd(at);
        const quint64 n = matcher.countInLine(d + start, end - start, true);
        if (n) {
            if (valid < 0)
                valid = isValidUtf8(text) ? 1 : 0;
            hits.lines.push_back(
                {index, n, valid ? QString::fromUtf8(d + start, end - start) : ansiLine(d + start, end - start)});
            hits.occurrences += n;
        }
        at = breaks.nextLine(end);
        if (at >= size)
            break;
        lineStart = at;
        ++index;
    }
    return hits;
}

namespace {

std::optional<FileHits> searchBytes(const QByteArray& bytes, const FilesMatcher& matcher) {
    // A NUL byte near the start is the cheap sign that the full test is needed.
    const qint64 head = qMin<qint64>(bytes.size(), kFileKindWindow);
    if (memchr(bytes.constData(), 0, size_t(head))) {
        const FileKind kind = classifyFileHead(QByteArray::fromRawData(bytes.constData(), head));
        if (kind != FileKind::Text && kind != FileKind::Utf8 && kind != FileKind::Utf16)
            return std::nullopt;
    }
    if (matcher.isAsciiPlain() && !hasBom(bytes))
        return findInText(bytes, matcher, false);
    TextFormat format;
    return findInText(decodeText(bytes, &format), matcher, true);
}

} // namespace

std::optional<FileHits> findInFile(const QString& path, const FilesMatcher& matcher) {
    // One buffer per thread: no fresh pages for every file; a large one is let go.
    thread_local QByteArray bytes;
    std::optional<FileHits> hits;
    if (readRegularFile(path, &bytes) == ReadStatus::Ok)
        hits = searchBytes(bytes, matcher);
    if (bytes.capacity() > (16 << 20))
        bytes = QByteArray();
    return hits;
}

namespace {

void appendFileLines(QStringList* out, const QString& text, const QString& file, const FileHits& hits, bool footer) {
    if (hits.lines.empty())
        return;
    out->append(results::separator());
    out->append(results::findHeader(text, file));
    for (const LineHit& h : hits.lines)
        out->append(results::matchLine(file, h.index, h.text));
    if (footer)
        out->append(results::findFooter(text, file, hits.lines.size(), hits.occurrences));
}

void addTotals(FilesRunTotals* totals, const FileHits& hits) {
    totals->matchedLines += hits.lines.size();
    totals->occurrences += hits.occurrences;
}

// Searches the files with several threads; lines leave in file order.
void searchFolderFiles(const std::vector<QString>& files, const FilesMatcher& matcher, const QString& text,
                       const FilesRunSink& sink, int threads, FilesRunTotals* totals) {
    const size_t n = files.size();
    std::vector<std::optional<FileHits>> results(n);
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[n]);
    for (size_t i = 0; i < n; ++i)
        done[i].store(false);
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        while (!stop.load(std::memory_order_relaxed)) {
            const size_t i = next.fetch_add(1);
            if (i >= n)
                return;
            results[i] = findInFile(files[i], matcher);
            done[i].store(true, std::memory_order_release);
        }
    };
    size_t emitted = 0;
    auto flush = [&] {
        QStringList lines;
        while (emitted < n && done[emitted].load(std::memory_order_acquire)) {
            if (results[emitted]) {
                appendFileLines(&lines, text, files[emitted], *results[emitted], true);
                addTotals(totals, *results[emitted]);
                results[emitted].reset();
            }
            ++emitted;
        }
        if (!lines.isEmpty())
            sink.append(lines);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads && size_t(t) < n; ++t)
        helpers.emplace_back(work);
    while (!stop.load(std::memory_order_relaxed)) {
        const size_t i = next.fetch_add(1);
        if (i >= n)
            break;
        sink.status(files[i]);
        results[i] = findInFile(files[i], matcher);
        done[i].store(true, std::memory_order_release);
        flush();
        if (sink.cancelled())
            stop.store(true);
    }
    for (std::thread& t : helpers)
        t.join();
    flush();
}

} // namespace

FilesRunTotals runFindInFiles(const FindInFilesRequest& request, const FilesRunSink& sink) {
    FilesRunTotals totals;
    const FilesMatcher matcher(request.options);
    const QString& text = request.options.text;
    if (!matcher.canMatch()) {
        // Nothing can match: no file is read.
    } else if (request.source == FindInFilesRequest::Source::Folder) {
        std::vector<QString> files;
        RecurseDir walker;
        walker.directory = request.directory;
        walker.mask = request.mask;
        walker.recurseSubDirs = request.subDirs;
        walker.onDirFound = [&](const QString& dir) {
            sink.status(dir);
            if (sink.cancelled())
                walker.abort();
        };
        walker.onFileFound = [&](const QString& file) { files.push_back(file); };
        if (walker.execute())
            searchFolderFiles(files, matcher, text, sink, qMax(1, request.threads), &totals);
    } else {
        auto searchOne = [&](const QString& name, const QByteArray* utf8) {
            if (sink.cancelled())
                return false;
            sink.status(name);
            FileHits hits;
            if (utf8) {
                hits = findInText(*utf8, matcher, true);
            } else if (auto found = findInFile(name, matcher)) {
                hits = std::move(*found); // missing or unreadable: searched as empty
            }
            QStringList lines;
            appendFileLines(&lines, text, name, hits, false);
            addTotals(&totals, hits);
            if (!lines.isEmpty())
                sink.append(lines);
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
    sink.append(results::findTotals(text, totals.matchedLines, totals.occurrences));
    return totals;
}

} // namespace cm
