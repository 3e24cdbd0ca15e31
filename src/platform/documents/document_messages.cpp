/*
 * Builds the texts that the document commands show in their message boxes, one function per
 * message, each returning a fresh QString. Names are put in either by concatenation or by
 * QString::arg, and paragraph and line breaks are written as CR LF.
 */
#include "platform/documents/document_messages.h"

namespace cm::msg {

QString fileDoesNotExist(const QString& name) {
    return QStringLiteral("The file \"%1\" does not exist.").arg(name);
}

// Built by concatenation, so any '%' in the name is kept as written; the CR LF pair after the
// question leaves a blank line before the second paragraph.
QString binaryFileQuestion(const QString& name) {
    return QStringLiteral("The file \"") + name + QStringLiteral("\" doesn't seem to be a text file. Would you like ") +
           QStringLiteral("to open it in the hex editor?") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("If you choose not to do so ") +
           QStringLiteral("you may find that the text is not entirely accurate when you load the file as text.");
}

QString unableToOpenFile(const QString& name) {
    return QStringLiteral("Unable to open file \"") + name + QStringLiteral("\".");
}

QString unableToPerformOperation() {
    return QStringLiteral(
        "Unable to perform the operation requested.\r\n\r\nThere may not be enough memory to "
        "continue the current operation, or the file you are trying to open may be locked.");
}

// Only %1 is present, so arg places the backup name there, and the name's text is not rescanned
// for markers.
QString unableToDeleteBackup(const QString& backupName) {
    return QStringLiteral("Unable to delete backup file \"%1\".\r\nSave the document anyway?").arg(backupName);
}

// The two-argument arg fills %1 and %2 in one pass, so a file name that holds "%2" is not itself
// replaced by the backup name.
QString unableToRenameToBackup(const QString& fileName, const QString& backupName) {
    return QStringLiteral("Unable to rename file \"%1\" to \"%2\".\r\nSave the document anyway?")
        .arg(fileName, backupName);
}

QString saveFailed(const QString& targetName) {
    return QStringLiteral(
               "An error occured when trying to save the \"%1\" file.\r\nMake sure it is not "
               "write-protected nor used by any running programs and then try again.")
        .arg(targetName);
}

// encodingName fills %2 in the same single pass as the target name, and the question is answered
// Yes or No by the caller.
QString cannotEncode(const QString& targetName, const QString& encodingName) {
    return QStringLiteral(
               "The document \"%1\" contains characters that cannot be saved in %2.\r\n"
               "Save it as UTF-8 instead?")
        .arg(targetName, encodingName);
}

QString notInHexEditor() {
    return QStringLiteral("You cannot use this feature in the hex editor.");
}
QString mustSaveFirst() {
    return QStringLiteral("You must first save the document.");
}
QString saveFileFirst() {
    return QStringLiteral("Save file first!");
}

// The file name is joined in as it is, with no quotes around it, unlike most other messages here.
QString revertQuestion(const QString& fileName) {
    return QStringLiteral("Are you sure you want to revert ") + fileName + QStringLiteral(" to its last saved state?");
}

QString revertFailed(const QString& fileName) {
    return QStringLiteral("Unable to revert file \"") + fileName + QStringLiteral("\" to saved state!");
}

QString renameTitle(const QString& nameWithoutFolder) {
    return QStringLiteral("Rename ") + nameWithoutFolder;
}
QString renamePrompt() {
    return QStringLiteral("Enter new filename (no path):");
}

QString saveSelectionFailed(const QString& name) {
    return QStringLiteral("Unable to save selected text to \"") + name + QStringLiteral("\"!");
}

// Yes keeps the document open in the editor even though its file has gone.
QString fileNoLongerExists(const QString& fileName) {
    return QStringLiteral("File ") + fileName +
           QStringLiteral(" no longer exists! Would you like to keep the file open in the editor?");
}

QString clearPositionsQuestion() {
    return QStringLiteral(
        "Are you sure you want to clear saved positions?\r\n\r\nIf you do so, all information "
        "regarding the position of the cursor,\r\nnumber and positions of bookmarks, etc. in "
        "certain files will be lost.\r\n\r\nChoose Yes to clear the saved positions, otherwise "
        "choose No.");
}

QString clearPositionsFailed() {
    return QStringLiteral("Unable to clear saved file positions!");
}

QString positionSaveFailed(const QString& positionFilePath) {
    return QStringLiteral("Unable to save data in \"") + positionFilePath + QStringLiteral("\".");
}

} // namespace cm::msg
