/*
 * Replaces text across a directory tree. runReplaceInFiles walks files through RecurseDir and
 * OrderedWalk, running replaceFile on up to the requested threads and folding each outcome into
 * totals and sink output in walk order. replaceFile reads a file, drops it cheaply when the
 * prefilter's bytes are absent, and passes the rest to replaceInBytes, which decodes to UTF-8,
 * rewrites matched lines and encodes back to the file's encoding. Files in the request's
 * open-modified set are reported but never written; writing goes through safeSave.
 */
#include "search/core/files_replace.h"

#include "platform/documents/file_kind.h"
#include "platform/files/safe_save.h"
#include "platform/text/text_codec.h"
#include "search/core/files_lines.h"
#include "search/core/ordered_walk.h"
#include "search/core/recurse_dir.h"
#include "search/core/results_format.h"
#include "search/core/search_file_read.h"

namespace cm {

std::optional<FileReplacement> replaceInBytes(const QByteArray& bytes, const FilesMatcher& matcher) {
    const FileKind kind = classifyFileHead(bytes.left(kFileKindWindow));
    // Only these text kinds are handled; nullopt tells the caller the file was not treated as
    // text.
    if (kind != FileKind::Text && kind != FileKind::Utf8 && kind != FileKind::Utf16)
        return std::nullopt;
    FileReplacement result;
    // Most files hold no match: their bytes (UTF-8 or ANSI) lack the prefilter's.
    const LiteralFinder& prefilter = matcher.prefilter();
    // Files starting with a UTF-16 byte order mark skip the test, since their ASCII bytes are
    // interleaved with zeros.
    if (!prefilter.isEmpty() && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") &&
        prefilter.find(bytes.constData(), 0, bytes.size()) < 0)
        return result;
    TextFormat format;
    const QByteArray text = decodeText(bytes, &format);
    const char* d = text.constData();
    const qint64 size = text.size();
    LineBreaks breaks(d, size);
    QByteArray utf8, line;
    qint64 copied = 0, index = 0;
    // index numbers lines from 0; the loop ends when nextLine reaches size.
    for (qint64 start = 0; start < size; ++index) {
        const qint64 end = breaks.lineEnd(start);
        if (const quint64 n = matcher.replaceInLine(d + start, end - start, &line)) {
            if (utf8.isEmpty())
                utf8.reserve(size + line.size());
            // Everything between replaced lines, breaks included, is copied as it was.
            utf8.append(d + copied, start - copied);
            // copied moves to the line's end, so its break is copied later with the next gap.
            utf8.append(line);
            copied = end;
            result.lines.push_back({index, n, QString::fromUtf8(line)});
            result.replacements += n;
        }
        start = breaks.nextLine(end);
    }
    // No replacement: lines stays empty and newBytes is left unset.
    if (result.lines.empty())
        return result;
    utf8.append(d + copied, size - copied);
    // encodable is false when the new text cannot be written in the file's encoding; replaceFile
    // then reports a write error.
    result.encodable = encodeText(utf8, format.encoding, &result.newBytes);
    return result;
}

namespace {

struct FileOutcome {
    QStringList lines;
    quint64 matched = 0;
    quint64 replacements = 0;
    bool changed = false;
};

FileOutcome replaceFile(const QString& path, const FilesMatcher& matcher, const QString& text,
                        const QSet<QString>& skip) {
    FileOutcome out;
    // Reused for every file on this thread; a buffer over 16 MB is released below so one large
    // file does not keep it.
    thread_local QByteArray bytes;
    std::optional<FileReplacement> r;
    // Most files lack the prefilter's bytes: they need no text test and no decoding.
    const LiteralFinder& prefilter = matcher.prefilter();
    // A failed read leaves r empty, so the file yields no output.
    if (readSearchedFile(path, &bytes) &&
        (prefilter.isEmpty() || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
         prefilter.find(bytes.constData(), 0, bytes.size()) >= 0))
        r = replaceInBytes(bytes, matcher);
    if (bytes.capacity() > (16 << 20))
        bytes = QByteArray();
    if (!r || r->lines.empty())
        return out;
    // Matched files in the skip set are reported as skipped and left unwritten.
    if (skip.contains(normalizedPath(path))) {
        out.lines << results::separator() << results::skippedModified(path);
        return out;
    }
    out.lines << results::separator() << results::replaceHeader(text, path);
    for (const ReplaceHit& h : r->lines)
        out.lines << results::matchLine(path, h.index, h.newText);
    QString error;
    const bool written =
        r->encodable &&
        safeSave(
            path, [&](QIODevice& file) { return file.write(r->newBytes) == r->newBytes.size(); }, {}, &error);
    // On a failed write nothing is counted and the file is not listed as changed.
    if (written) {
        out.lines << results::replaceFooter(text, path, r->lines.size(), r->replacements);
        out.matched = r->lines.size();
        out.replacements = r->replacements;
        out.changed = true;
    } else {
        out.lines << results::writeError(path);
    }
    return out;
}

} // namespace

ReplaceRunResult runReplaceInFiles(const ReplaceInFilesRequest& request, const FilesRunSink& sink) {
    ReplaceRunResult run;
    const FilesMatcher matcher(request.options);
    // When nothing can match, no file is read and only the totals line is emitted.
    if (matcher.canMatch()) {
        RecurseDir walker;
        walker.directory = request.directory;
        walker.mask = request.mask;
        walker.recurseSubDirs = request.subDirs;
        walker.skipIgnored = request.skipIgnored;
        // Files are independent: read, replaced and written on any thread;
        // their lines are appended in walk order.
        OrderedWalk<FileOutcome> walk(
            [&](const QString& file) { return replaceFile(file, matcher, request.options.text, request.openModified); },
            [&](const QString& file, FileOutcome& done) {
                sink.status(file);
                run.totals.matchedLines += done.matched;
                run.totals.occurrences += done.replacements;
                if (done.changed)
                    run.changedFiles << file;
                if (!done.lines.isEmpty())
                    sink.append(done.lines);
            },
            sink.cancelled);
        // At least one thread, even when the request asks for none.
        walk.run(walker, qMax(1, request.threads));
    }
    // The totals line is always appended, also after cancellation.
    sink.append(results::replaceTotals(request.options.text, run.totals.matchedLines, run.totals.occurrences));
    return run;
}

} // namespace cm
