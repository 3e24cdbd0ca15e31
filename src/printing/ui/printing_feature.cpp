/*
 * Registers the printing and export commands and menus on the host and keeps one QPrinter that is
 * shared by printing, preview and page setup. Before printing, prepare hands a document to the
 * PrintEngine. Print asks for a destination through QPrintDialog, then prints through the engine
 * for text or as a hex dump for the hex view. printAll does this for each document in turn.
 * Preview uses the same printer, and m_previewOpen stops printer() from replacing it while the
 * preview is open. Page setup edits the engine's settings and writes them to the settings file.
 * install must run first, because it sets m_host.
 */
#include "printing/ui/printing_feature.h"

#include "hex/ui/hex_edit.h"
#include "hex/ui/hex_to_canvas.h"
#include "platform/editor/editor.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "printing/core/print_settings_io.h"
#include "printing/ui/page_setup_dialog.h"
#include "printing/ui/print_preview_dialog.h"
#include "printing/ui/printing_commands.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace cm {

namespace {

// A PDF printer never given a file (no printer installed, none chosen yet):
// painting on it fails and leaves it unusable.
bool hasDestination(const QPrinter& printer) {
    // Any non-PDF output counts as having a destination; PDF output counts only once it has a file
    // name.
    return printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

} // namespace

PrintingFeature::PrintingFeature() = default;
PrintingFeature::~PrintingFeature() = default;

QPrinter& PrintingFeature::printer() {
    // A job that failed to start leaves its QPrinter active for good: go on
    // with a fresh one on the same printer and page (not under an open preview).
    if (m_printer && m_printer->printerState() != QPrinter::Idle && !m_previewOpen) {
        // The replacement keeps the page layout, and keeps the printer name only for native
        // output, so a PDF printer's file name is not carried over.
        auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (m_printer->outputFormat() == QPrinter::NativeFormat)
            fresh->setPrinterName(m_printer->printerName());
        fresh->setPageLayout(m_printer->pageLayout());
        m_printer = std::move(fresh);
    }
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PrintingFeature::askPrinter(DocumentWindow& document, QWidget* parent, const QString& title) {
    QPrinter& p = printer();
    // The dialog proposes "<folder>/<job name>.pdf" for printing to a file:
    // the job is named by the file's name, never its path.
    p.setDocName(QFileInfo(document.fileName()).fileName());
    // The dialog edits the shared printer in place, so an accepted choice applies to later print
    // and preview runs.
    QPrintDialog dialog(&p, parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

void PrintingFeature::install(FeatureHost& host) {
    m_host = &host;
    // Saved settings are loaded before any command that uses the engine can run.
    restorePrintSettings(m_engine.settings(), host.settingsFile());
    CommandRegistry& c = host.commands();
    c.add({.id = kFilePrintSetup,
           .caption = tr("Page Set&up..."),
           .iconName = QStringLiteral("document-page-setup"),
           .hint = tr("Change printer setup"),
           .run = [this] { pageSetup(); }});
    c.add({.id = kFilePrint,
           .caption = tr("&Print"),
           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P),
           .iconName = QStringLiteral("document-print"),
           .hint = tr("Print current file"),
           .needs = Need::Document,
           .run = [this] { print(); }});
    c.add({.id = kPrintAll,
           .caption = tr("P&rint All"),
           .hint = tr("Prints all open files"),
           .needs = Need::Document,
           .run = [this] { printAll(); }});
    c.add({.id = kPrintPreview,
           .caption = tr("Print Pre&view..."),
           .iconName = QStringLiteral("document-print-preview"),
           .hint = tr("Previews the print output"),
           .needs = Need::TextView,
           .run = [this] { preview(); }});
    c.add({.id = kExportHtml,
           .caption = tr("&HTML Document"),
           .hint = tr("Exports the text in HTML format"),
           .needs = Need::TextView,
           .run = [this] { exportFile(true); }});
    c.add({.id = kExportRtf,
           .caption = tr("RTF Document"),
           .hint = tr("Exports the text in RTF format"),
           .needs = Need::TextView,
           .run = [this] { exportFile(false); }});
    c.add({.id = kExportClipboard,
           .caption = tr("&Clipboard"),
           .hint = tr("Exports the text to the clipboard"),
           .needs = Need::TextView,
           .run = [this] { exportClipboard(); }});

    // The four printing commands go into the File menu's printing group, and the Export submenu is
    // created in the same group before it is filled.
    c.addToMenu(QStringLiteral("&File"), {kFilePrintSetup, kFilePrint, kPrintAll, kPrintPreview},
                menu_group::kFilePrint);
    QMenu* exportMenu = c.menu(QStringLiteral("&File/&Export..."), QStringLiteral("Export1"), menu_group::kFilePrint);
    exportMenu->menuAction()->setStatusTip(tr("Export the text to other document formats"));
    c.addToMenu(QStringLiteral("&File/&Export..."), {kExportHtml, kExportRtf, kExportClipboard});
    registerHexLayoutCommands();
}

void PrintingFeature::registerHexLayoutCommands() {
    struct Layout {
        const char* id;
        const char* caption;
        int style;
    };
    // The dump's byte format, held for the session (it starts at C style).
    static const Layout layouts[] = {{"Hex1", QT_TR_NOOP("&Hex"), 1},
                                     {"Hex_C", QT_TR_NOOP("Hex (&C style)"), 0},
                                     {"Hex_Delphi", QT_TR_NOOP("Hex (&Delphi style)"), 2},
                                     {"Decimal1", QT_TR_NOOP("&Decimal"), 3},
                                     {"Octal1", QT_TR_NOOP("&Octal"), 4}};
    CommandRegistry& c = m_host->commands();
    const QString menu = QStringLiteral("&View/Hex &Print Layout...");
    c.menu(menu, QStringLiteral("HexPrintLayout"));
    // Each layout command sets the session's style, and its checked state reports whether that
    // style is current, so the five behave like one radio group. The style number is what
    // printHexDump receives.
    for (const Layout& layout : layouts) {
        const int style = layout.style;
        const CommandId id(layout.id);
        c.add({.id = id,
               .caption = tr(layout.caption),
               .needs = Need::Document,
               .run = [this, style] { m_hexLayoutStyle = style; },
               .checked = [this, style] { return m_hexLayoutStyle == style; }});
        c.addToMenu(menu, {id});
    }
}

void PrintingFeature::pageSetup() {
    // Created once, parented to the main window, reused afterwards, and refilled from the current
    // settings on each run.
    if (!m_pageSetup)
        m_pageSetup = new PageSetupDialog(m_host->window());
    m_pageSetup->fill(m_engine.settings());
    if (m_pageSetup->exec() != QDialog::Accepted)
        return;
    PrintSettings changed = m_engine.settings();
    // When apply reports no change, nothing is stored or saved.
    if (!m_pageSetup->apply(changed))
        return;
    m_engine.setSettings(changed);
    savePrintSettings(changed, m_host->settingsFile());
    QString error;
    // A failure to write the settings file is reported, but the new settings stay in the engine.
    if (!m_host->settingsFile().save(&error))
        QMessageBox::critical(m_host->window(), QApplication::applicationName(), error);
}

void PrintingFeature::prepare(DocumentWindow& document) {
    m_engine.setSource(printSourceFrom(*document.editor(), highlighters().byLanguage(document.highlighterLanguage())));
    // The full file name is the engine's title, while askPrinter names the job by the file name
    // alone.
    m_engine.setTitle(document.fileName());
}

bool PrintingFeature::printText(DocumentWindow& document) {
    prepare(document);
    // The same warning covers a PDF printer with no file and a print that the engine fails to
    // start.
    if (hasDestination(printer()) && m_engine.print(printer()))
        return true;
    QMessageBox::warning(m_host->window(), tr("Warning"), tr("Unable to start printing."));
    return false;
}

int PrintingFeature::hexLayoutStyle() const {
    return m_hexLayoutStyle;
}

void PrintingFeature::printHex(DocumentWindow& document) {
    HexEdit* hex = document.hexEdit();
    if (!hex)
        return;
    QString error = tr("Unable to start printing.");
    printer().setFullPage(false);
    // When there is no destination, the default error text is shown. When the dump fails, whatever
    // text it leaves in error is shown, and a failure that leaves error empty shows no warning.
    if ((!hasDestination(printer()) || !printHexDump(*hex, printer(), hexLayoutStyle(), document.fileName(), &error)) &&
        !error.isEmpty())
        QMessageBox::warning(m_host->window(), tr("Warning"), error);
}

void PrintingFeature::print() {
    DocumentWindow* document = m_host->activeDocument();
    // Beeps when no document is open. A cancelled dialog prints nothing, and the hex view goes to
    // printHex.
    if (!document) {
        QApplication::beep();
        return;
    }
    if (!askPrinter(*document, m_host->window()))
        return;
    if (document->isHexView())
        printHex(*document);
    else
        printText(*document);
}

void PrintingFeature::printAll() {
    const QList<DocumentWindow*> documents = m_host->documents();
    if (documents.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Last to first; each as text, also when it shows its hex view.
    for (qsizetype i = documents.size() - 1; i >= 0; --i) {
        // Each document gets its own dialog titled with its file name. Cancelling one skips only
        // that document, while a failed print stops the remaining ones.
        if (askPrinter(*documents[i], m_host->window(),
                       tr("Print") + QStringLiteral(" - ") + documents[i]->fileName()) &&
            !printText(*documents[i]))
            break;
    }
}

void PrintingFeature::preview() {
    if (!m_host->activeTextEditor())
        return;
    DocumentWindow* document = m_host->activeDocument();
    prepare(*document);
    // The printer is obtained before the flag is set, so a stuck printer is replaced once, before
    // the preview takes hold of it.
    PrintPreviewDialog dialog(
        &printer(), [this](QPrinter* p) { m_engine.print(*p); }, m_host->window());
    // The preview holds on to the printer: it stays the same until it closes.
    m_previewOpen = true;
    // Where to print is asked as by File > Print: without a printer the
    // preview's printer has no destination.
    dialog.setPrintHandler([this, document, &dialog] {
        // askPrinter reuses the preview's printer, because printer() does not replace it while
        // m_previewOpen is set.
        if (askPrinter(*document, &dialog))
            printText(*document);
    });
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
    // Once the preview has closed, a stuck printer may be replaced again.
    m_previewOpen = false;
}

} // namespace cm
