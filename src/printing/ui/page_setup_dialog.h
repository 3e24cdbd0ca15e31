#pragma once
// "Page Setup": margins and options on one page, the header and footer on
// the other, each band part a rich-text edit whose lines are the items.
#include "printing/core/print_settings.h"

#include <QDialog>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace cm {

class ColorSwatch;

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(QWidget* parent = nullptr);

    void fill(const PrintSettings& settings);
    // Writes the dialog into settings; on a margin that is no number shows
    // "Invalid number!", focuses it and changes nothing.
    bool apply(PrintSettings& settings);

    // The band part edits: header left, centre, right, then the footer's.
    QTextEdit* bandEdit(int index) const { return m_edits[size_t(index)]; }
    QLineEdit* marginEdit(int field) const { return m_margins[size_t(field)]; }
    QComboBox* unitBox() const { return m_units; }
    QToolBar* toolBar() const { return m_toolBar; }
    QTextEdit* currentEdit() const { return m_current; }

    void accept() override;

private:
    struct Band;
    QWidget* makeMarginsPage();
    QWidget* makeHeaderFooterPage();
    QWidget* makeBandGroup(const QString& title, int first, bool header);
    void unitChanged(int index);
    // Reads the ten edits in the unit shown; false (message shown, field focused) on a bad one.
    bool readMargins(std::array<double, MarginFieldCount>* mm);
    void showMargins();
    void updateTools();
    void insertPlaceholder(const QString& text);
    void chooseFont();
    void toggleStyle(int style);
    void pickColor(ColorSwatch* swatch);
    void fillBand(const HeaderFooter& band, int first);
    void applyBand(HeaderFooter& band, int first) const;

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_units = nullptr;
    int m_unitIndex = 0;
    std::array<QLineEdit*, MarginFieldCount> m_margins{};
    // What each edit showed when filled, and the exact value behind it.
    std::array<QString, MarginFieldCount> m_shown;
    std::array<double, MarginFieldCount> m_mm{};
    QCheckBox* m_mirrorMargins = nullptr;
    QCheckBox* m_lineNumbers = nullptr;
    QCheckBox* m_lineNumbersInMargin = nullptr;
    QCheckBox* m_highlight = nullptr;
    QCheckBox* m_colors = nullptr;
    QCheckBox* m_wrap = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::array<QTextEdit*, 6> m_edits{};
    QTextEdit* m_current = nullptr;
    // Header then footer: mirror, line, box, shadow and the two swatches.
    std::array<QCheckBox*, 2> m_mirror{}, m_line{}, m_box{}, m_shadow{};
    std::array<ColorSwatch*, 2> m_lineColor{}, m_shadeColor{};
    QString m_defaultFonts[2];
};

} // namespace cm
