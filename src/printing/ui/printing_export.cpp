// Export of the active document to an HTML or RTF file and to the clipboard.
#include "platform/editor/editor.h"
#include "platform/files/safe_save.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/token_stream.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "printing/core/exporters.h"
#include "printing/ui/export_form.h"
#include "printing/ui/printing_feature.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>

namespace cm {

namespace {

// The background is the palette's Base colour packed with red in the low byte, then green, then
// blue; pure red gives 0x0000FF and white gives 0xFFFFFF.
ExportOptions exportOptions(const QString& title) {
    ExportOptions o;
    o.title = title;
    const QColor window = QApplication::palette().color(QPalette::Base);
    o.background = BgrColor(window.red()) | BgrColor(window.green()) << 8 | BgrColor(window.blue()) << 16;
    return o;
}

} // namespace

// The lines come from the editor's whole text. Tokens and attribute styles are filled only when
// the registry has a highlighter for the document's language. The document must have an editor,
// because it is dereferenced.
ExportSource exportSourceOf(DocumentWindow& document) {
    ExportSource src;
    const Editor& editor = *document.editor();
    src.lines = textLines(editor.allText());
    if (const HighlighterModel* model = highlighters().byLanguage(document.highlighterLanguage())) {
        src.tokens = tokenizeLines(*model->syntax(), src.lines);
        for (int i = 0; i < model->attributeCount(); ++i)
            src.attributes.push_back(model->attribute(i));
    }
    return src;
}

void PrintingFeature::exportFile(bool html) {
    DocumentWindow* document = m_host->activeDocument();
    if (!document)
        return;
    if (!m_host->activeTextEditor()) // the hex view's refusal
        return;
    QFileDialog dialog(m_host->window(), tr("Export File as"));
    dialog.setObjectName(QStringLiteral("dlgFileSaveAs"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(html ? tr("HTML Document (*.htm *.html)") : tr("Rich Text Format (*.rtf)"));
    // Cancelling the dialog, or accepting it with no file selected, exports nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    // The dialog only confirmed overwriting the chosen name, so a path that gained the default
    // extension is checked for an existing file below.
    const QString path = withDefaultExtension(chosen, html ? QStringLiteral(".html") : QStringLiteral(".rtf"));
    // The dialog asked about the name it was given, not the one with the extension.
    if (path != chosen && QFileInfo::exists(path) &&
        QMessageBox::question(m_host->window(), tr("Export File as"),
                              tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName())) !=
            QMessageBox::Yes)
        return;
    // The export content is built only after the target name is settled.
    const ExportSource src = exportSourceOf(*document);
    const ExportOptions options = exportOptions(QStringLiteral("Source File Exported to File"));
    const QByteArray data = html ? exportHtml(src, options) : exportRtf(src, options);
    QString error;
    // A write counts as successful only when every byte is written; when safeSave gives no error
    // text, a generic message with the path is shown.
    if (!safeSave(
            path, [&data](QIODevice& out) { return out.write(data) == data.size(); }, {}, &error))
        QMessageBox::critical(m_host->window(), QApplication::applicationName(),
                              error.isEmpty() ? tr("Unable to write to %1").arg(path) : error);
}

void PrintingFeature::exportClipboard() {
    // The plain text is set alongside the chosen rich format, so plain-text targets still get the
    // raw text. A form choice of 0 selects HTML; any other value selects RTF.
    if (!m_host->activeTextEditor())
        return;
    DocumentWindow* document = m_host->activeDocument();
    ExportForm form(m_host->window());
    if (form.exec() != QDialog::Accepted)
        return;
    const ExportSource src = exportSourceOf(*document);
    // Allocated only after the form is accepted, and handed to the clipboard, which takes
    // ownership.
    auto* mime = new QMimeData;
    mime->setText(document->editor()->allText());
    if (form.exportAs() == 0)
        mime->setData(
            QStringLiteral("text/html"),
            exportHtml(src, exportOptions(QStringLiteral("Source File exported to Clipboard (Native Format)"))));
    else
        mime->setData(
            QStringLiteral("text/rtf"),
            exportRtf(src, exportOptions(QStringLiteral("Source File Exported to Clipboard (Native Format)"))));
    QApplication::clipboard()->setMimeData(mime);
}

} // namespace cm
