#include "search/core/files_replace.h"

#include "platform/documents/file_kind.h"
#include "platform/files/safe_save.h"
#include "platform/text/text_codec.h"
#include "search/core/files_lines.h"
#include "search/core/recurse_dir.h"
#include "search/core/results_format.h"

namespace cm {

std::optional<FileReplacement> replaceInBytes(const QByteArray& bytes, const FilesMatcher& matcher) {
    const FileKind kind = classifyFileHead(bytes.left(kFileKindWindow));
    if (kind != FileKind::Text && kind != FileKind::Utf8 && kind != FileKind::Utf16)
        return std::nullopt;
    TextFormat format;
    const QByteArray text = decodeText(bytes, &format);
    FileReplacement result;
    const char* d = text.constData();
    const qint64 size = text.size();
    LineBreaks breaks(d, size);
    QByteArray utf8, line;
    qint64 copied = 0, index = 0;
    for (qint64 start = 0; start < size; ++index) {
        const qint64 end = breaks.lineEnd(start);
        if (const quint64 n = matcher.replaceInLine(d + start, end - start, &line)) {
            if (utf8.isEmpty())
                utf8.reserve(size + line.size());
            // Everything between replaced lines, breaks included, is copied as it was.
            utf8.append(d + copied, start - copied);
            utf8.append(line);
            copied = end;
            result.lines.push_back({index, n, QString::fromUtf8(line)});
            result.replacements += n;
        }
        start = breaks.nextLine(end);
    }
    if (result.lines.empty())
        return result;
    utf8.append(d + copied, size - copied);
    result.encodable = encodeText(utf8, format.encoding, &result.newBytes);
    return result;
}

namespace {

void replaceFile(const QString& path, const FilesMatcher& matcher, const QString& text, const QSet<QString>& skip,
                 const FilesRunSink& sink, ReplaceRunResult* run) {
    QByteArray bytes;
    if (readRegularFile(path, &bytes) != ReadStatus::Ok)
        return;
    std::optional<FileReplacement> r = replaceInBytes(bytes, matcher);
    if (!r || r->lines.empty())
        return;
    QStringList lines;
    if (skip.contains(normalizedPath(path))) {
        lines << results::separator() << results::skippedModified(path);
        sink.append(lines);
        return;
    }
    lines << results::separator() << results::replaceHeader(text, path);
    for (const ReplaceHit& h : r->lines)
        lines << results::matchLine(path, h.index, h.newText);
    QString error;
    const bool written =
        r->encodable &&
        safeSave(
            path, [&](QIODevice& out) { return out.write(r->newBytes) == r->newBytes.size(); }, {}, &error);
    if (written) {
        lines << results::replaceFooter(text, path, r->lines.size(), r->replacements);
        run->totals.matchedLines += r->lines.size();
        run->totals.occurrences += r->replacements;
        run->changedFiles << path;
    } else {
        lines << results::writeError(path);
    }
    sink.append(lines);
}

} // namespace

ReplaceRunResult runReplaceInFiles(const ReplaceInFilesRequest& request, const FilesRunSink& sink) {
    ReplaceRunResult run;
    const FilesMatcher matcher(request.options);
    if (matcher.canMatch()) {
        RecurseDir walker;
        walker.directory = request.directory;
        walker.mask = request.mask;
        walker.recurseSubDirs = request.subDirs;
        walker.onFileFound = [&](const QString& file) {
            sink.status(file);
            replaceFile(file, matcher, request.options.text, request.openModified, sink, &run);
            if (sink.cancelled())
                walker.abort();
        };
        walker.execute();
    }
    sink.append(results::replaceTotals(request.options.text, run.totals.matchedLines, run.totals.occurrences));
    return run;
}

} // namespace cm
