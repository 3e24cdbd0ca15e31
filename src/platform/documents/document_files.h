#pragma once
// Display-free decisions of opening, saving, renaming and inserting files.
// The document window calls these; every question and message stays with
// the window (texts in document_messages.h).
#include "platform/documents/file_kind.h"
#include "platform/files/safe_save.h"
#include "platform/text/text_codec.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QIODevice;

namespace cm {

// --- Opening ---------------------------------------------------------------

// What an open does with a file of that kind. Missing is never loaded: the
// caller shows msg::fileDoesNotExist (nothing exists) or msg::unableToOpenFile
// (it exists but cannot be read) and creates no window.
enum class OpenRoute { NotFound, Text, Hex, AskBinary };
OpenRoute openRoute(FileKind kind, bool alwaysOpenHex, bool noConfirmation);

// An open document as the lookup sees it.
struct OpenDocumentRef {
    QString fileName;
    bool isUntitled = false;
};
// Index of the document already showing fileName (samePath), or -1.
// Untitled documents never match a file on disk.
int findOpenDocument(const QList<OpenDocumentRef>& documents, const QString& fileName);

// OpenFile's decisions before a window exists, in its order: the file must
// be a regular file, an open document for it is only activated, and the
// text-or-binary test picks the view.
struct OpenPlan {
    enum Action {
        DoesNotExist, // msg::fileDoesNotExist; drop the name from the recent list
        AlreadyOpen,  // bring documents[openIndex] to the front; nothing is read
        Unreadable,   // msg::unableToOpenFile; no window
        LoadText,
        LoadHex,
        AskBinary, // msg::binaryFileQuestion: Yes = LoadHex, No = LoadText
    } action = DoesNotExist;
    int openIndex = -1;
    FileKind kind = FileKind::Missing;
};
OpenPlan planOpen(const QList<OpenDocumentRef>& documents, const QString& fileName, bool alwaysOpenHex,
                  bool noConfirmation);

struct LoadedText {
    ReadStatus status = ReadStatus::Missing;
    QByteArray utf8;   // the editor's text
    TextFormat format; // what saving writes back
    QString error;     // why a Failed read failed
};
struct LoadOptions {
    // The file's bytes, already read (the drop loader's worker): not read again.
    const QByteArray* preloaded = nullptr;
    // The file's highlighter is the form-file one: a binary form is shown in
    // its text form (as UTF-8); a text one stays as it is.
    bool convertBinaryForm = false;
};
// Reads and decodes a file for the text view (UTF-8 if valid, UTF-16 or
// UTF-8 with a byte-order mark, else ANSI); never alters line breaks.
// On anything but Ok the window must not stay bound to the name.
LoadedText loadTextDocument(const QString& fileName, const LoadOptions& options = {});

// --- Saving ----------------------------------------------------------------

enum class SaveStatus {
    Ok,
    Unencodable,  // the text does not fit the encoding: ask msg::cannotEncode, retry as UTF-8
    BackupFailed, // nothing written: ask msg::unableToRenameToBackup, retry without backup
    Failed,       // msg::saveFailed; file, backup and FileName unchanged
};

// Writes a document's bytes as they are (the hex view); false with error set on failure.
using RawWriter = std::function<bool(QIODevice& out, QString* error)>;

struct SaveRequest {
    QString targetName;
    QByteArray utf8;   // the editor's bytes
    TextFormat format; // the document's encoding
    bool makeBackup = false;
    QString backupExtension = QStringLiteral(".BAK");
    RawWriter raw = {}; // set: these bytes are written instead of utf8, unencoded
};
struct SaveResult {
    SaveStatus status = SaveStatus::Failed;
    QString backupName; // for the backup question
    QString error;      // detail for logs
};
// Encodes and writes through the safe-save path. The caller changes
// FileName, IsUntitled and the modified flag only on Ok.
SaveResult saveTextDocument(const SaveRequest& request);

// The questions of the write step, answered by the window (or a test).
class SaveQuestions {
public:
    virtual ~SaveQuestions() = default;
    // msg::unableToRenameToBackup, Yes/No: Yes saves without a backup.
    virtual bool saveWithoutBackup(const QString& fileName, const QString& backupName) = 0;
    // msg::cannotEncode, Yes/No: Yes writes UTF-8 instead.
    virtual bool saveAsUtf8(const QString& targetName, TextEncoding encoding) = 0;
    // msg::saveFailed, then the reason (what the system said).
    virtual void saveFailed(const QString& targetName, const QString& reason) = 0;
};
// The one write step of every save, text or hex: writes, asks on the way,
// and returns true when the file holds the document. writtenFormat gets the
// format written (UTF-8 when the user agreed to it), which the document keeps.
bool writeDocument(SaveRequest request, SaveQuestions& questions, TextFormat* writtenFormat);

// Whether a save makes a backup: Save and Save All follow CreateBackup; Save
// As only when it replaces an existing file. The file's own extension being
// the backup extension is checked by the save itself.
bool saveMakesBackup(bool createBackup, bool isSaveAs, const QString& targetName);

// Save All: untitled documents go through Save As; named ones are written
// only when modified (rewriting unmodified files would overwrite other
// programs' changes and replace the real previous version in the backup).
enum class SaveAllAction { Skip, SaveAs, Save };
SaveAllAction saveAllAction(bool isUntitled, bool modified);

// --- New documents ---------------------------------------------------------

// "Untitled" numbering: 1, 2, 3... for the program's life, never reused.
class UntitledCounter {
public:
    QString next();
    quint32 count() const { return m_count; }

private:
    quint32 m_count = 0;
};

// --- Rename ----------------------------------------------------------------

// The new full path for a rename within the file's folder, or an empty
// string when the name is refused (empty, ".", "..", or holding "/" or NUL).
QString renameTarget(const QString& fileName, const QString& newName);
// Renames on disk; never replaces an existing file. False changes nothing.
bool renameDocumentFile(const QString& fileName, const QString& newPath);

// --- Insert file, save selection --------------------------------------------

// Text as the program writes lines: every line break in the document's
// style and a break after the last line (empty text stays empty).
QByteArray asTerminatedLines(const QByteArray& utf8, LineEnding newLine);

} // namespace cm
