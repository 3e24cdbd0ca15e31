#pragma once
// The texts and captions the document commands show, in one place.
// Captions marked "app title" use the application's title.
#include <QString>

namespace cm::msg {

// Captions.
// clang-format off
inline QString errorTitle() { return QStringLiteral("Error"); }
inline QString warningTitle() { return QStringLiteral("Warning"); }
inline QString binaryFileWarningTitle() { return QStringLiteral("Binary File Warning"); }
inline QString revertTitle() { return QStringLiteral("Revert to Saved"); }
inline QString fileMissingTitle() { return QStringLiteral("File Missing"); }
inline QString clearPositionsTitle() { return QStringLiteral("Clear Saved Positions"); }
// clang-format on

// OpenFile.
QString fileDoesNotExist(const QString& name);   // app title, error icon
QString binaryFileQuestion(const QString& name); // binaryFileWarningTitle, Yes/No, question
QString unableToOpenFile(const QString& name);   // errorTitle, error icon
QString unableToPerformOperation();              // app title, error icon

// SaveDocument.
QString unableToDeleteBackup(const QString& backupName);                            // errorTitle, Yes/No, error icon
QString unableToRenameToBackup(const QString& fileName, const QString& backupName); // errorTitle, Yes/No
QString saveFailed(const QString& targetName);                                      // app title, error icon
// An edited ANSI document that gained characters ANSI has no byte for.
QString cannotEncode(const QString& targetName, const QString& encodingName); // app title, Yes/No, warning

// Commands refused.
QString notInHexEditor(); // warningTitle, information icon
QString mustSaveFirst();  // warningTitle, warning icon (Revert)
QString saveFileFirst();  // warningTitle, warning icon (Rename)

// Revert to Saved.
QString revertQuestion(const QString& fileName); // revertTitle, Yes/No, question
QString revertFailed(const QString& fileName);   // errorTitle, error icon

// Rename.
QString renameTitle(const QString& nameWithoutFolder);
QString renamePrompt();

// Save Selection As.
QString saveSelectionFailed(const QString& name); // warningTitle, warning icon

// Files deleted behind our back.
QString fileNoLongerExists(const QString& fileName); // fileMissingTitle, Yes/No, warning icon

// Position memory.
QString clearPositionsQuestion();                            // clearPositionsTitle, Yes/No, question
QString clearPositionsFailed();                              // warningTitle, warning icon
QString positionSaveFailed(const QString& positionFilePath); // errorTitle, error icon

} // namespace cm::msg
