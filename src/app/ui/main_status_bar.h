#pragma once
// The main window's status bar: eleven panels of fixed widths.
#include <QStatusBar>
#include <array>

class QLabel;

namespace cm {

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum Panel {
        Hint = 0,
        Modified,
        Caret,
        Mode,
        Wrap,
        HexInsert,
        Size,
        HexCaret,
        LastModified,
        NumLock,
        CapsLock,
        // Our own addition: encoding and line-ending style of the document.
        Encoding,
        PanelCount
    };

    explicit MainStatusBar(QWidget* parent = nullptr);

    void setPanel(int panel, const QString& text);
    QString panel(int panel) const;
    void setHintWidth(int width);
    void clearDocumentPanels(); // panels 1 to 8

signals:
    void caretPanelClicked();
    void modePanelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, PanelCount> m_panels{};
};

} // namespace cm
