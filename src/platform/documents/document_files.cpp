/*
 * Decides how a file opens, and loads, saves and renames document files. planOpen checks the file
 * is regular, looks for a document already showing it, detects the file kind and maps it through
 * openRoute. loadTextDocument decodes the bytes and may convert a binary form to text.
 * saveTextDocument encodes and writes through the safe save. writeDocument repeats that save,
 * asking questions that may switch to UTF-8 or drop the backup. The remaining helpers cover
 * backups, Save All, untitled names, renaming and line terminators.
 */
#include "platform/documents/document_files.h"

#include "platform/highlight/form_converter.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace cm {

OpenRoute openRoute(FileKind kind, bool alwaysOpenHex, bool noConfirmation) {
    switch (kind) {
    case FileKind::Missing:
        return OpenRoute::NotFound;
    case FileKind::Text:
    case FileKind::Utf8:
    case FileKind::Utf16:
        // Unicode is plain text here: such files open in their encoding.
        return OpenRoute::Text;
    case FileKind::Empty:
        // Nothing in it is binary; in the hex view a file just made could not be typed into.
        return OpenRoute::Text;
    case FileKind::Binary:
        return alwaysOpenHex || noConfirmation ? OpenRoute::Hex : OpenRoute::AskBinary;
    }
    // Reached only by a value outside the listed kinds.
    return OpenRoute::NotFound;
}

int findOpenDocument(const QList<OpenDocumentRef>& documents, const QString& fileName) {
    // An empty name never matches, not even an untitled document.
    if (fileName.isEmpty())
        return -1;
    const QString wanted = normalizedPath(fileName);
    for (int i = 0; i < documents.size(); ++i) {
        const OpenDocumentRef& doc = documents.at(i);
        // Untitled documents are skipped because their names are not paths. Both sides are
        // normalised so different spellings of one path match.
        if (!doc.isUntitled && normalizedPath(doc.fileName) == wanted)
            return i;
    }
    return -1;
}

OpenPlan planOpen(const QList<OpenDocumentRef>& documents, const QString& fileName, bool alwaysOpenHex,
                  bool noConfirmation) {
    OpenPlan plan;
    // A missing or non-regular file returns the plan as default-constructed.
    if (!isRegularFile(fileName))
        return plan;
    plan.openIndex = findOpenDocument(documents, fileName);
    if (plan.openIndex >= 0) {
        plan.action = OpenPlan::AlreadyOpen;
        return plan;
    }
    plan.kind = DetectFileKind(fileName);
    switch (openRoute(plan.kind, alwaysOpenHex, noConfirmation)) {
    case OpenRoute::NotFound:
        plan.action = OpenPlan::Unreadable;
        break;
    case OpenRoute::Text:
        plan.action = OpenPlan::LoadText;
        break;
    case OpenRoute::Hex:
        plan.action = OpenPlan::LoadHex;
        break;
    case OpenRoute::AskBinary:
        plan.action = OpenPlan::AskBinary;
        break;
    }
    return plan;
}

LoadedText loadTextDocument(const QString& fileName, const LoadOptions& options) {
    LoadedText result;
    QByteArray read;
    // Preloaded bytes skip the read and count as a successful one.
    if (options.preloaded) {
        result.status = ReadStatus::Ok;
    } else {
        result.status = readRegularFile(fileName, &read, &result.error);
        if (result.status != ReadStatus::Ok)
            return result;
    }
    const QByteArray& bytes = options.preloaded ? *options.preloaded : read;
    result.utf8 = decodeText(bytes, &result.format);
    QString formText;
    // A successful form conversion replaces the decoded text and marks it UTF-8; otherwise the
    // decoded text stands.
    if (options.convertBinaryForm && convertBinaryFormToText(bytes, &formText)) {
        result.utf8 = formText.toUtf8();
        result.format.encoding = TextEncoding::Utf8;
    }
    return result;
}

SaveResult saveTextDocument(const SaveRequest& request) {
    SaveResult result;
    QByteArray bytes;
    qsizetype bad = -1;
    // A raw writer bypasses encoding entirely. bad receives the byte offset of the first character
    // that cannot be encoded.
    if (!request.raw && !encodeText(request.utf8, request.format.encoding, &bytes, &bad)) {
        result.status = SaveStatus::Unencodable;
        result.error = QStringLiteral("Character at byte %1 cannot be encoded").arg(bad);
        return result;
    }
    SafeSaveOptions options;
    options.createBackup = request.makeBackup;
    options.backupExtension = request.backupExtension;
    QString rawError;
    const auto write = [&](QIODevice& out) {
        // Plain text counts as written only when every byte went out.
        return request.raw ? request.raw(out, &rawError) : out.write(bytes) == bytes.size();
    };
    switch (safeSaveDetailed(request.targetName, write, options, &result.error)) {
    case SafeSaveStatus::Ok:
        result.status = SaveStatus::Ok;
        break;
    case SafeSaveStatus::BackupFailed:
        result.status = SaveStatus::BackupFailed;
        // The backup name is rebuilt from the resolved target so the question can name it.
        result.backupName = backupFileName(resolveSaveTarget(request.targetName), request.backupExtension);
        break;
    default:
        result.status = SaveStatus::Failed;
        // The writer's own error, if any, is appended in parentheses to the save error.
        if (!rawError.isEmpty())
            result.error += QStringLiteral(" (") + rawError + QLatin1Char(')');
        break;
    }
    return result;
}

bool writeDocument(SaveRequest request, SaveQuestions& questions, TextFormat* writtenFormat) {
    // Each question answered yes changes the request and saves again; a no or a plain failure ends
    // the loop with false.
    for (;;) {
        const SaveResult result = saveTextDocument(request);
        switch (result.status) {
        case SaveStatus::Ok:
            if (writtenFormat)
                *writtenFormat = request.format;
            return true;
        case SaveStatus::Unencodable:
            if (!questions.saveAsUtf8(request.targetName, request.format.encoding))
                return false;
            request.format.encoding = TextEncoding::Utf8;
            continue;
        case SaveStatus::BackupFailed:
            if (!questions.saveWithoutBackup(resolveSaveTarget(request.targetName), result.backupName))
                return false;
            request.makeBackup = false;
            continue;
        case SaveStatus::Failed:
            questions.saveFailed(request.targetName, result.error);
            return false;
        }
    }
}

bool saveMakesBackup(bool createBackup, bool isSaveAs, const QString& targetName) {
    if (!createBackup)
        return false;
    // Save As onto a name with no regular file has nothing to back up. For example, createBackup
    // with isSaveAs and a missing target gives false.
    return !isSaveAs || isRegularFile(targetName);
}

SaveAllAction saveAllAction(bool isUntitled, bool modified) {
    if (isUntitled)
        return SaveAllAction::SaveAs;
    return modified ? SaveAllAction::Save : SaveAllAction::Skip;
}

QString UntitledCounter::next() {
    // Incremented first, so the first name is "Untitled1".
    ++m_count;
    return QStringLiteral("Untitled") + QString::number(m_count);
}

QString renameTarget(const QString& fileName, const QString& newName) {
    // An empty name, ".", "..", or a name with a slash or NUL gives no target, so the result
    // always names a file in the same folder.
    if (newName.isEmpty() || newName == u'.' || newName == QStringLiteral("..") || newName.contains(u'/') ||
        newName.contains(QChar(0)) || fileName.isEmpty())
        return {};
    return QFileInfo(fileName).absolutePath() + u'/' + newName;
}

bool renameDocumentFile(const QString& fileName, const QString& newPath) {
    if (newPath.isEmpty() || samePath(fileName, newPath))
        return false;
    const QByteArray from = QFile::encodeName(fileName);
    const QByteArray to = QFile::encodeName(newPath);
    // RENAME_NOREPLACE makes the kernel fail with EEXIST rather than overwrite.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS means the flag is unsupported, so the link-based fallback is tried.
    if (errno != EINVAL && errno != ENOSYS)
        return false; // EEXIST among them: an existing file is never replaced
    // The file system cannot refuse replacement by itself: a hard link fails
    // on an existing name, atomically.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    return false;
}

QByteArray asTerminatedLines(const QByteArray& utf8, LineEnding newLine) {
    if (utf8.isEmpty())
        return utf8;
    const QByteArray br = lineBreakBytes(newLine);
    QByteArray out;
    // The reserve assumes about one break per 16 bytes plus a final one.
    out.reserve(utf8.size() + utf8.size() / 16 + br.size());
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    bool lineOpen = false;
    while (p < end) {
        if (*p == '\r' || *p == '\n') {
            // CRLF counts as one break, and a lone CR or LF as one each. With LF, "a\r\nb\rc"
            // becomes "a\nb\nc\n".
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            ++p;
            out += br;
            lineOpen = false;
        } else {
            out += *p++;
            lineOpen = true;
        }
    }
    // A final line without a break gets one; empty input was already returned unchanged.
    if (lineOpen)
        out += br;
    return out;
}

} // namespace cm
