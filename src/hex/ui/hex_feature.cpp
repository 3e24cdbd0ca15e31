/*
 * Registers the hex editor's document commands and menus with the host and serves as the host's
 * HexViewColors service. install builds a template HexEdit from the document defaults plus stored
 * settings, registers the commands, then publishes this object; the destructor withdraws it again.
 * Every handler looks up the active document when it runs, and those that need a hex view go
 * through activeHexOnly, which beeps or explains and returns null otherwise. m_amount is shared
 * between askAmount, which sets it and its caption, and jump, which moves by it.
 */
#include "hex/ui/hex_feature.h"

#include "hex/core/hex_switch.h"
#include "hex/core/hex_text.h"
#include "hex/ui/hex_edit.h"
#include "hex/ui/hex_view_switch.h"
#include "platform/documents/document_messages.h"
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace cm {

namespace {
// A shell command whose caption refreshViewCaptions rewrites only when the registry contains it.
constexpr CommandId kEditUndo{"EditUndoItem"}; // the shell's
// Its checked state becomes askHexToText in switchView; when it is not registered, true is used.
constexpr CommandId kHex2Text{"Hex2Text"};     // the shell's quick setting
// Slash-separated menu path; refreshViewCaptions also enables or disables this whole submenu.
const QString kEditHexMenu = QStringLiteral("&Edit/He&x Editor...");
const QString kSpecialMenu = QStringLiteral("&File/&Special...");

QString onlyInHexEditor() {
    return QStringLiteral("This feature only works in the hex editor.");
}
} // namespace

HexFeature::HexFeature() = default;
// m_host is set only by install, so withdrawal happens only if this object was actually published.
HexFeature::~HexFeature() {
    if (m_host)
        m_host->services().provide<HexViewColors>(nullptr);
}

// Defaults are applied before loadSettings so stored values override them; the service is provided
// last, after the commands exist.
void HexFeature::install(FeatureHost& host) {
    m_host = &host;
    m_template = std::make_unique<HexEdit>();
    m_template->applyDocumentDefaults();
    m_template->loadSettings(host.settingsFile());
    registerDocumentCommands();
    registerDisplayCommands();
    host.services().provide<HexViewColors>(this);
}

// Documents without a hex view are left unchanged.
void HexFeature::restoreDefaultColors(DocumentWindow* document) {
    if (HexEdit* hex = document->hexEdit())
        hex->setColors(HexEdit::documentDefaultColors());
}

void HexFeature::registerDocumentCommands() {
    CommandRegistry& c = m_host->commands();
    // Yields the active document's hex data only while it shows the hex view, else null.
    auto hexData = [this] {
        DocumentWindow* d = m_host->activeDocument();
        return d && d->isHexView() && d->hexEdit() ? d->hexEdit()->document() : nullptr;
    };
    // Outside the hex view the nibble commands say why they cannot run.
    auto hasDataOrText = [this, hexData] {
        DocumentWindow* d = m_host->activeDocument();
        // Enabled in the text view, where the handler reports why it cannot run, and in the hex
        // view only when there is at least one byte; an empty hex document disables both nibble
        // commands.
        return d && (!d->isHexView() || (hexData() && hexData()->DataSize() > 0));
    };
    c.add({.id = kShowHexEditor,
           .caption = tr("Edit As &Hex..."),
           .iconName = QStringLiteral("application-x-executable"),
           .hint = tr("Switches between the text editor and the hex editor"),
           .needs = Need::Document,
           .run = [this] { switchView(); },
           // Evaluated on every state update, so the captions follow the view here too.
           .checked =
               [this] {
                   DocumentWindow* d = m_host->activeDocument();
                   const bool hex = d && d->isHexView();
                   // A side effect of the checked query: captions and the hex submenu's enabled
                   // state are refreshed with each state update.
                   refreshViewCaptions(hex);
                   return hex;
               }});
    c.add({.id = kFileSaveAsHex,
           .caption = tr("Save As &Hex..."),
           .hint = tr("Writes the data as hexadecimal digits"),
           .needs = Need::Document,
           .run = [this] { saveAsHex(); }});
    c.add({.id = kFileOpenHex,
           .caption = tr("&Open From Hex..."),
           .hint = tr("Replaces the data with the bytes of a file of hexadecimal digits"),
           .needs = Need::Document,
           .run = [this] { openFromHex(); }});
    c.add({.id = kInsNibble,
           .caption = tr("Insert &Nibble"),
           .needs = Need::Document,
           .run = [this] { changeNibble(true); },
           .enabled = hasDataOrText});
    c.add({.id = kDelNibble,
           .caption = tr("&Delete Nibble"),
           .needs = Need::Document,
           .run = [this] { changeNibble(false); },
           .enabled = hasDataOrText});
    // The caption's 4000 matches m_amount's initial value; askAmount rewrites it.
    c.add({.id = kHexAmount, .caption = tr("&Amount: 4000"), .needs = Need::Document, .run = [this] { askAmount(); }});
    // jump multiplies the amount by this sign, forward here and backward in the next command.
    c.add({.id = kHexJumpF, .caption = tr("Jump &Forward"), .needs = Need::Document, .run = [this] { jump(1); }});
    c.add({.id = kHexJumpB, .caption = tr("Jump &Backward"), .needs = Need::Document, .run = [this] { jump(-1); }});

    c.addToMenu(QStringLiteral("&Edit"), {kMenuSeparator, kShowHexEditor});
    c.menu(kEditHexMenu, QStringLiteral("EditHex"));
    c.addToMenu(kEditHexMenu, {kInsNibble, kDelNibble, kMenuSeparator});
    c.menu(kEditHexMenu + QStringLiteral("/&Jump..."), QStringLiteral("HexJump"));
    c.addToMenu(kEditHexMenu + QStringLiteral("/&Jump..."), {kHexAmount, kHexJumpF, kHexJumpB});
    c.menu(kSpecialMenu, QStringLiteral("FileSpecial"), menu_group::kFileSave);
    c.addToMenu(kSpecialMenu, {kFileSaveAsHex, kFileOpenHex});
}

// Swaps the view command's caption, enables the hex submenu only in the hex view, and in the hex
// view shows the hex document's undo description in the shell's undo caption.
void HexFeature::refreshViewCaptions(bool hex) {
    CommandRegistry& c = m_host->commands();
    c.action(kShowHexEditor)->setText(hex ? tr("Edit As &Text...") : tr("Edit As &Hex..."));
    c.menu(kEditHexMenu)->menuAction()->setEnabled(hex);
    if (!c.contains(kEditUndo))
        return;
    DocumentWindow* d = m_host->activeDocument();
    // hex comes from the checked lambda and is true only when an active document exists, so d is
    // non-null wherever it is dereferenced.
    c.action(kEditUndo)->setText(hex && d->hexEdit() ? tr("&Undo: ") + d->hexEdit()->document()->UndoDescription()
                                                     : tr("&Undo"));
}

void HexFeature::switchView() {
    DocumentWindow* d = m_host->activeDocument();
    if (!d)
        return;
    ViewSwitchOptions options;
    options.noConfirmation = m_host->noConfirmation();
    // Without the shell's quick setting the switch asks before going from hex to text.
    options.askHexToText =
        m_host->commands().contains(kHex2Text) ? m_host->commands().action(kHex2Text)->isChecked() : true;
    MessageBoxSwitchQuestions questions(m_host->window());
    switchDocumentView(*d, options, questions);
    // Re-evaluates the checked lambda, which updates the captions for the new view.
    m_host->updateCommandStates();
}

// Exports the active document as hex digits: from the hex data when it is in the hex view,
// otherwise from the text editor's content converted to bytes.
void HexFeature::saveAsHex() {
    DocumentWindow* d = m_host->activeDocument();
    if (!d)
        return;
    const QString name = QFileDialog::getSaveFileName(m_host->window(), tr("Export File as"));
    if (name.isEmpty())
        return;
    QString error;
    bool ok = false;
    if (d->isHexView() && d->hexEdit()) {
        HexDocument* data = d->hexEdit()->document();
        // Pulls each requested chunk from the document's buffer; on failure the document's last
        // error is handed back through why.
        const HexByteReader read = [data](qint64 pos, qint64 n, QByteArray* out, QString* why) {
            if (data->BufferFromFile(pos, n, out))
                return true;
            *why = data->lastError();
            return false;
        };
        ok = saveHexTextFile(name, data->DataSize(), read, data->SwapNibbles(), &error);
    } else {
        // The text view's content as its file would hold it.
        const QByteArray bytes = hexBytesFromText(d->editor()->utf8Bytes(), d->textFormat(), ttAnsi);
        const HexByteReader read = [&bytes](qint64 pos, qint64 n, QByteArray* out, QString*) {
            *out = bytes.mid(pos, n);
            return true;
        };
        // The nibble order follows the hex view's setting if the document has one, even while
        // showing text; otherwise nibbles are not swapped.
        const bool swap = d->hexEdit() && d->hexEdit()->SwapNibbles();
        ok = saveHexTextFile(name, bytes.size(), read, swap, &error);
    }
    if (!ok)
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Unable to save file \"") + name + tr("\" as hex."));
}

void HexFeature::openFromHex() {
    HexEdit* hex = activeHexOnly();
    if (!hex)
        return;
    // The non-native dialog is used so its layout can be reached to add the read-only check box,
    // which the dialog owns.
    QFileDialog dialog(m_host->window(), tr("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    auto* readOnly = new QCheckBox(tr("Open as &read-only"), &dialog);
    readOnly->setObjectName(QStringLiteral("ReadOnlyBox"));
    // If the layout is not a grid the box is never shown and stays unchecked.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, -1);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().constFirst();
    HexDocument* data = hex->document();
    QByteArray bytes;
    QString error;
    // The file's digits are decoded with the document's nibble order, so a file saved by saveAsHex
    // with the same setting reads back as the same bytes.
    if (!loadHexTextFile(name, data->SwapNibbles(), &bytes, &error)) {
        QMessageBox::warning(m_host->window(), msg::errorTitle(), msg::unableToOpenFile(name));
        return;
    }
    // Replaces all data: everything is selected and then replaced, or deleted when the file held
    // no bytes; an already empty document has no selection and stays empty.
    data->selectAll();
    if (!bytes.isEmpty())
        data->ReplaceSelection(bytes);
    else if (data->hasSelection())
        data->DeleteSelection();
    // Marked modified even if the loaded bytes equal the old ones.
    data->setModified(true);
    if (readOnly->isChecked())
        data->setReadOnlyFile(true);
    hex->viewport()->update();
}

// With no active document it only beeps; with a document in the text view it shows a message box.
HexEdit* HexFeature::activeHexOnly() {
    DocumentWindow* d = m_host->activeDocument();
    if (!d) {
        QApplication::beep();
        return nullptr;
    }
    if (!d->isHexView() || !d->hexEdit()) {
        QMessageBox::information(m_host->window(), tr("Warning"), onlyInHexEditor());
        return nullptr;
    }
    return d->hexEdit();
}

void HexFeature::changeNibble(bool insert) {
    HexEdit* hex = activeHexOnly();
    if (!hex)
        return;
    HexDocument* data = hex->document();
    // The displayed digit column, whatever SwapNibbles shows in it.
    const bool atHigh = data->InCharField() || data->caretNibble() == 0;
    // Both operations act at the cursor position on the column chosen above.
    if (insert)
        data->InsertNibble(data->GetCursorPos(), atHigh);
    else
        data->DeleteNibble(data->GetCursorPos(), atHigh);
    hex->viewport()->update();
}

// Requires the hex view even though it only changes the amount. Input that does not parse as an
// integer leaves the amount and caption unchanged; a negative value such as -16 is accepted and
// reverses both jump directions.
void HexFeature::askAmount() {
    if (!activeHexOnly())
        return;
    bool ok = false;
    const QString text = QInputDialog::getText(m_host->window(), tr("Jump Amount"), tr("Enter new value:"),
                                               QLineEdit::Normal, QString::number(m_amount), &ok);
    if (!ok)
        return;
    bool isInt = false;
    const int value = text.trimmed().toInt(&isInt);
    if (!isInt)
        return;
    m_amount = value;
    // The caption shows the text as typed, spaces included.
    m_host->commands().action(kHexAmount)->setText(tr("&Amount: ") + text);
}

void HexFeature::jump(int sign) {
    HexEdit* hex = activeHexOnly();
    if (!hex)
        return;
    // The multiplication is done in 64 bits; for example, with an amount of 4000 a backward jump
    // passes -4000.
    hex->document()->Seek(qint64(sign) * m_amount, 1, false);
    // Scrolls the caret into view before repainting.
    hex->ensureCaretVisible();
    hex->viewport()->update();
}

} // namespace cm
