#pragma once
// Page setup, printing, print preview and export to HTML, RTF and the
// clipboard: the File menu's printing commands.
#include "platform/shell/feature_module.h"
#include "printing/ui/print_engine.h"

#include <memory>

class QPrinter;

namespace cm {

class DocumentWindow;
class PageSetupDialog;
struct ExportSource;

class PrintingFeature : public FeatureModule {
    Q_OBJECT
public:
    PrintingFeature();
    ~PrintingFeature() override;
    void install(FeatureHost& host) override;

    PrintEngine& engine() { return m_engine; }
    // The one printer of the program, shared by print, preview and setup.
    QPrinter& printer();

private:
    void pageSetup();
    void print();
    void printAll();
    void preview();
    void exportFile(bool html);
    void exportClipboard();
    // Hands the document's text to the engine, titled by its file name.
    void prepare(DocumentWindow& document);
    // The print dialog for this document; false when cancelled.
    bool askPrinter(DocumentWindow& document, QWidget* parent, const QString& title = {});
    bool printText(DocumentWindow& document);
    void printHex(DocumentWindow& document);
    int hexLayoutStyle() const;
    void registerHexLayoutCommands();

    FeatureHost* m_host = nullptr;
    PrintEngine m_engine;
    std::unique_ptr<QPrinter> m_printer;
    PageSetupDialog* m_pageSetup = nullptr;
    int m_hexLayoutStyle = 0;
    bool m_previewOpen = false;
};

// The document's lines with its highlighter's tokens (none without one).
ExportSource exportSourceOf(DocumentWindow& document);

} // namespace cm
