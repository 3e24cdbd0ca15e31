#pragma once
// "Print Preview": the engine's pages in a QPrintPreviewWidget with the
// page and zoom commands, click zoom and a two-panel status bar.
#include <QDialog>

#include <functional>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

namespace cm {

class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // paint lays out and paints every page on the printer it is given.
    PrintPreviewDialog(QPrinter* printer, std::function<void(QPrinter*)> paint, QWidget* parent = nullptr);

    // What the Print command does (ask where, then print).
    void setPrintHandler(std::function<void()> print) { m_print = std::move(print); }

    QPrintPreviewWidget* preview() const { return m_preview; }
    int pageCount() const;
    int currentPage() const;
    // The scale in percent.
    int zoomPercent() const;
    bool wholePage() const;
    // The click zoom of the preview area.
    void zoomClick(bool leftButton);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoom(int percent);
    void updatePage();
    void printNow();

    QPrinter* m_printer;
    std::function<void(QPrinter*)> m_paint;
    std::function<void()> m_print;
    QPrintPreviewWidget* m_preview = nullptr;
    QAction* m_printCmd = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_page = nullptr;
    bool m_wholePage = true;
};

} // namespace cm
