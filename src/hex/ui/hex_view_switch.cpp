/*
 * Moves a document's content between its hex editor and its text editor, and asks the questions
 * interface before each step that may lose data. switchDocumentView picks the direction from the
 * view now shown. toTextView turns the hex bytes into text and stamps the editor with a digest of
 * exactly what it handed over. toHexView compares the editor's current text with that digest to
 * decide whether the hex data can stay as it is or must be rebuilt from the text through
 * convertIntoHex. The digest property on the editor is the state carried between the two
 * directions, and it is cleared after every return to the hex view that gets past the view switch.
 * MessageBoxSwitchQuestions answers each question with a modal Yes/No box.
 */
#include "hex/ui/hex_view_switch.h"

#include "hex/core/hex_switch.h"
#include "hex/ui/hex_edit.h"
#include "platform/documents/file_kind.h"
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"

#include <QCryptographicHash>
#include <QMessageBox>

namespace cm {

namespace {

// The editor remembers the digest of the text the hex view handed it.
const char* const kHandedText = "cmHexHandedText";

// Only equality of two of these SHA-256 digests is ever tested, so the editor never holds a second
// copy of the text.
QByteArray digest(const QByteArray& utf8) {
    return QCryptographicHash::hash(utf8, QCryptographicHash::Sha256);
}

// The order of steps is confirmation, then conversion, then the long-line check, so the line
// length is only asked about once the bytes exist. noConfirmation skips both questions. A failed
// AsText is reported through failed, and the hex view stays shown.
bool toTextView(DocumentWindow& document, const ViewSwitchOptions& options, ViewSwitchQuestions& questions) {
    if (!options.noConfirmation && options.askHexToText && !questions.continueInTextView())
        return false;
    HexDocument* data = document.hexEdit()->document();
    QByteArray bytes;
    QString error;
    if (!data->AsText(&bytes, &error)) {
        questions.failed(error);
        return false;
    }
    if (const qsizetype longest = longestLine(bytes);
        longest > kTextViewLineLimit && !options.noConfirmation && !questions.showLongLine(longest))
        return false;
    const TextFromHex text = textFromHexBytes(bytes, document.textFormat());
    // The raw bytes are no longer needed once converted, so they are released before the editor
    // takes the text.
    bytes.clear();
    document.setTextContent(text.utf8, text.format);
    Editor* editor = document.editor();
    // The digest is of text.utf8, the same bytes given to setTextContent. A character typed and
    // then deleted gives the same bytes again, so it still counts as unedited.
    editor->setProperty(kHandedText, digest(text.utf8));
    // The document counts as changed in the text view even though nothing was typed there.
    editor->setDocModified(true);
    editor->setModifiedBeyondUndo(true);
    // Called last, so the text view appears only after its content is set.
    document.showView(false);
    return true;
}

// The hex data becomes the text, as one undoable step.
void convertIntoHex(DocumentWindow& document, const QByteArray& utf8) {
    HexEdit* hex = document.hexEdit();
    HexDocument* data = hex->document();
    // The document's text format and the hex editor's Translation decide how the text maps back to
    // bytes.
    const QByteArray bytes = hexBytesFromText(utf8, document.textFormat(), hex->Translation());
    // Going through a whole-data selection makes the change a replacement of that selection rather
    // than a reset.
    data->selectAll();
    // With no bytes, ReplaceSelection is not called; the old data is deleted only when a selection
    // exists, so data that was already empty is left alone.
    if (!bytes.isEmpty())
        data->ReplaceSelection(bytes);
    else if (data->hasSelection())
        data->DeleteSelection();
    // Empty data has no byte 0 to put the caret on.
    if (data->DataSize() > 0) {
        data->setSelStart(0);
        data->setSelEnd(0);
    }
    // Set even when the new bytes equal the old ones.
    data->setModified(true);
}

bool toHexView(DocumentWindow& document, const ViewSwitchOptions& options, ViewSwitchQuestions& questions) {
    Editor* editor = document.editor();
    const QByteArray utf8 = editor->utf8Bytes();
    // Taken before showView, which may create the hex editor; with no earlier hex editor the text
    // is always converted.
    const bool hadHexData = document.hexEdit() != nullptr;
    // An unedited text from the hex view: its data is still there, whole.
    const bool unedited = hadHexData && editor->property(kHandedText).toByteArray() == digest(utf8);
    if (!unedited) {
        // Said before anything changes: which characters the bytes cannot keep.
        const QString unkept = unkeptCharacters(utf8, document.textFormat().encoding);
        if (!unkept.isEmpty() && !options.noConfirmation && !questions.replaceUnkeptCharacters(unkept))
            return false;
    }
    document.showView(true);
    // With no hex editor even after showing the view, there is nothing to convert into; the switch
    // still counts as done.
    if (!document.hexEdit())
        return true;
    if (unedited) {
        // Saved in the text view since: the file may no longer hold this data.
        if (!editor->isDocModified())
            document.hexEdit()->setModified(true);
        document.refreshStatus();
        return true;
    }
    bool convert = true;
    // Untitled documents and files not detected as binary always convert. For a named binary file,
    // noConfirmation converts; otherwise askHexToText false means no conversion and the old hex
    // data stays, e.g. noConfirmation false and askHexToText false gives convert false.
    if (!document.isUntitled() && DetectFileKind(document.fileName()) == FileKind::Binary)
        convert = options.noConfirmation || (options.askHexToText && questions.convertTextToBinary());
    if (convert)
        convertIntoHex(document, utf8);
    // Cleared even when nothing was converted, so a later switch to hex without a new handover
    // cannot treat the text as unedited.
    editor->setProperty(kHandedText, QVariant());
    document.refreshStatus();
    return true;
}

} // namespace

// Any answer other than Yes, including closing the box, counts as no; the same holds for the other
// questions below.
bool MessageBoxSwitchQuestions::continueInTextView() {
    return QMessageBox::question(
               m_parent, QStringLiteral("Warning"),
               QStringLiteral("Are you sure you want to continue editing this file in the normal edit window? "
                              "Please note that doing so may cause the text to be less than accurate due to "
                              "certain restrictions between binary and text files."),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxSwitchQuestions::convertTextToBinary() {
    return QMessageBox::question(
               m_parent, QStringLiteral("Warning"),
               QStringLiteral("Are you sure you want to convert this text to binary? You will most certainly find "
                              "that a significant number of bytes has been stripped from the binary "
                              "representation!"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxSwitchQuestions::replaceUnkeptCharacters(const QString& characters) {
    return QMessageBox::question(m_parent, QStringLiteral("Warning"),
                                 QStringLiteral("The file's encoding cannot hold these characters: %1.\n\nIn the "
                                                "hex view each of them becomes \"?\". Convert anyway?")
                                     .arg(characters),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxSwitchQuestions::showLongLine(qsizetype bytes) {
    return QMessageBox::question(m_parent, QStringLiteral("Warning"),
                                 QStringLiteral("This data has a line of %1 bytes. The text view lays out each line "
                                                "whole, so opening, moving and typing in it may take minutes. "
                                                "Continue in the text view?")
                                     .arg(bytes),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxSwitchQuestions::failed(const QString& message) {
    QMessageBox::warning(m_parent, QStringLiteral("Warning"), message);
}

// The hex-to-text direction needs both the hex view shown and a hex editor; a hex view without one
// goes through toHexView.
bool switchDocumentView(DocumentWindow& document, const ViewSwitchOptions& options, ViewSwitchQuestions& questions) {
    if (document.isHexView() && document.hexEdit())
        return toTextView(document, options, questions);
    return toHexView(document, options, questions);
}

} // namespace cm
