#pragma once
// "ASCII Chart": a tool window of 128 character cells; clicks collect
// characters, Enter (or a click with ClickClose) types them as "#65"
// literals at the caret of the active document.
#include "utilities/core/ascii_chart.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTimer;
class QToolButton;

namespace cm {

class Editor;
class IniFile;

class AsciiChartWindow : public QWidget {
    Q_OBJECT
public:
    // editor: the active document's text editor, null without one or in hex.
    AsciiChartWindow(IniFile& settingsFile, std::function<Editor*()> editor, QWidget* parent = nullptr);

    const AsciiChartSettings& settings() const { return m_s; }
    QLineEdit* charsEdit() const { return m_chars; }
    QWidget* chartArea() const { return m_area; }
    QLineEdit* fontSizeEdit() const { return m_sizeEdit; }
    QStatusBar* statusBar() const { return m_status; }

    // A click on the cell of a shown index (0..127) with the left button.
    void clickCell(int index);
    void toggleBase();
    void toggleHex();
    void setFontSize(int size);
    // Types the collected characters as literals; nothing without a document.
    void insertIntoDocument();
    // The pointer is over a shown index: hint and status text.
    void pointAt(int index, const QPoint& globalCellCorner);
    QString hintText(int code) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ChartArea;
    void applyPalette();
    void updateButtons();
    void hideHint();
    void showContextMenu(const QPoint& globalPos);

    IniFile& m_ini;
    std::function<Editor*()> m_editor;
    AsciiChartSettings m_s;
    QWidget* m_strip = nullptr;
    QToolButton* m_low = nullptr;
    QToolButton* m_high = nullptr;
    QToolButton* m_dec = nullptr;
    QToolButton* m_hex = nullptr;
    QComboBox* m_fonts = nullptr;
    QLineEdit* m_sizeEdit = nullptr;
    QToolButton* m_sizeUp = nullptr;
    QToolButton* m_sizeDown = nullptr;
    QLineEdit* m_chars = nullptr;
    QWidget* m_area = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_hint = nullptr;
    QTimer* m_hintTimer = nullptr;
    int m_lastHintCode = -1;
};

} // namespace cm
