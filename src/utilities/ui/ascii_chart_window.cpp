/*
 * Shows the ASCII chart as a tool window: a strip with range, base and font controls and the
 * collected-characters edit, a ChartArea grid, a status bar and a floating hint label. The window
 * owns the settings m_s, which the constructor loads and closeEvent saves; the strip controls,
 * edits and context menu change m_s and then repaint m_area. clickCell appends a character to
 * m_chars. insertIntoDocument turns the collected text into "#" literals and types them into the
 * editor from the callback, and the window then closes.
 */
#include "utilities/ui/ascii_chart_window.h"

#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/editor/undo_block.h"
#include "platform/storage/ini_file.h"
#include "utilities/ui/chart_area.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace cm {

namespace {

// Every strip button is checkable, so updateButtons can show the current state on each of them.
QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setAutoRaise(true);
    return b;
}

} // namespace

AsciiChartWindow::AsciiChartWindow(IniFile& settingsFile, std::function<Editor*()> editor, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_ini(settingsFile), m_editor(std::move(editor)) {
    setObjectName(QStringLiteral("fmAsciiChart"));
    setWindowTitle(tr("ASCII Chart"));
    loadAsciiChartSettings(m_s, m_ini);
    // An empty stored name means the system font; it is resolved to a family name so the combo box
    // and the edit have a real font.
    if (m_s.fontName.isEmpty())
        m_s.fontName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("Panel1"));
    auto* strip = new QHBoxLayout(m_strip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(1);
    const QString rangeHint = tr("Toggles display of High/Low ASCII Characters");
    const QString baseHint = tr("Toggles character values between Hex and Int");
    m_low = button(m_strip, "btnCharLow", tr("&Low"), rangeHint);
    m_high = button(m_strip, "btnCharHigh", tr("&High"), rangeHint);
    m_dec = button(m_strip, "btnCharInt", tr("&Dec"), baseHint);
    m_hex = button(m_strip, "btnCharHex", tr("He&x"), baseHint);
    // Each button of a pair flips the state rather than setting it; updateButtons then re-syncs
    // the checks of all four buttons.
    for (QToolButton* b : {m_low, m_high})
        connect(b, &QToolButton::clicked, this, &AsciiChartWindow::toggleBase);
    for (QToolButton* b : {m_dec, m_hex})
        connect(b, &QToolButton::clicked, this, &AsciiChartWindow::toggleHex);
    m_fonts = new QComboBox(m_strip);
    m_fonts->setObjectName(QStringLiteral("FontComboName"));
    m_fonts->setToolTip(tr("Character Font"));
    m_fonts->setMaxVisibleItems(15);
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    m_fonts->addItems(families);
    m_fonts->setFixedWidth(110);
    m_fonts->view()->setMinimumWidth(175); // the drop-down is wider than the box
    // textActivated fires only on a user choice. It updates the settings, the edit's font and the
    // chart.
    connect(m_fonts, &QComboBox::textActivated, this, [this](const QString& family) {
        m_s.fontName = family;
        m_chars->setFont(QFont(family));
        m_area->update();
    });
    m_sizeEdit = new QLineEdit(m_strip);
    m_sizeEdit->setObjectName(QStringLiteral("FontSizeEdit"));
    // Two characters are enough for the valid range 6..20.
    m_sizeEdit->setMaxLength(2);
    m_sizeEdit->setFixedWidth(m_sizeEdit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
    connect(m_sizeEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Out-of-range input such as "1" gives -1 and is ignored, so a partial entry does not
        // change the size, but an emptied edit applies 8.
        const int size = chartFontSizeFromText(text);
        if (size > 0 && size != m_s.fontSize) {
            m_s.fontSize = size;
            m_area->update();
        }
    });
    m_sizeUp = new QToolButton(m_strip);
    m_sizeUp->setArrowType(Qt::UpArrow);
    m_sizeDown = new QToolButton(m_strip);
    m_sizeDown->setArrowType(Qt::DownArrow);
    m_sizeUp->setObjectName(QStringLiteral("FontSizeUpDown"));
    for (QToolButton* arrow : {m_sizeUp, m_sizeDown})
        arrow->setFixedWidth(14);
    // The arrows step by one inside 6..20; setFontSize also rewrites the edit.
    connect(m_sizeUp, &QToolButton::clicked, this, [this] { setFontSize(qMin(20, m_s.fontSize + 1)); });
    connect(m_sizeDown, &QToolButton::clicked, this, [this] { setFontSize(qMax(6, m_s.fontSize - 1)); });
    m_chars = new QLineEdit(m_strip);
    m_chars->setObjectName(QStringLiteral("txtChars"));
    m_chars->setToolTip(tr("Selected Characters"));
    m_chars->setText(m_s.text);
    m_chars->setFont(QFont(m_s.fontName));
    // Return in the edit inserts and closes, just as keyPressEvent does for the window.
    connect(m_chars, &QLineEdit::returnPressed, this, [this] {
        insertIntoDocument();
        close();
    });
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_low, m_high, m_dec, m_hex, m_fonts, m_sizeEdit, m_sizeUp, m_sizeDown})
        strip->addWidget(w);
    strip->addWidget(m_chars, 1);
    layout->addWidget(m_strip);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_area = new ChartArea(this);
    layout->addWidget(m_area, 1);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(true);
    layout->addWidget(m_status);

    // A top-level Qt::ToolTip label, so pointAt can place it in global coordinates over the chart.
    m_hint = new QLabel(this, Qt::ToolTip);
    m_hint->setObjectName(QStringLiteral("ChartHint"));
    m_hint->setAutoFillBackground(true);
    m_hint->setBackgroundRole(QPalette::ToolTipBase);
    m_hint->setForegroundRole(QPalette::ToolTipText);
    m_hint->setMargin(2);
    m_hintTimer = new QTimer(this);
    // The hint hides after three seconds unless a new cell restarts the timer.
    m_hintTimer->setInterval(3000);
    m_hintTimer->setSingleShot(true);
    connect(m_hintTimer, &QTimer::timeout, this, &AsciiChartWindow::hideHint);

    resize(416, 358);
    setMinimumSize(400, 331);
    // Called with the unchanged size so the edit gets its text; no repaint is needed yet.
    setFontSize(m_s.fontSize);
    applyPalette();
    updateButtons();
}

void AsciiChartWindow::updateButtons() {
    m_low->setChecked(m_s.fontBase == 0);
    m_high->setChecked(m_s.fontBase == 128);
    m_dec->setChecked(!m_s.showHex);
    m_hex->setChecked(m_s.showHex);
}

void AsciiChartWindow::applyPalette() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_low, m_high, m_dec, m_hex, m_fonts, m_sizeEdit, m_sizeUp, m_sizeDown})
        w->setVisible(m_s.showFontPalette);
}

void AsciiChartWindow::toggleBase() {
    m_s.fontBase = m_s.fontBase == 0 ? 128 : 0;
    updateButtons();
    m_area->update();
}

void AsciiChartWindow::toggleHex() {
    m_s.showHex = !m_s.showHex;
    updateButtons();
    m_area->update();
}

void AsciiChartWindow::setFontSize(int size) {
    // The edit is always rewritten, but the chart is repainted only on a real change. setText does
    // not emit textEdited, so this cannot loop back.
    const bool changed = size != m_s.fontSize;
    m_s.fontSize = size;
    m_sizeEdit->setText(QString::number(size));
    if (changed)
        m_area->update();
}

void AsciiChartWindow::clickCell(int index) {
    // The shown index 0..127 plus the base of 0 or 128 gives the chart code 0..255.
    m_chars->setText(m_chars->text() + chartCharacter(index + m_s.fontBase));
    if (m_s.clickClose) {
        insertIntoDocument();
        close();
    }
}

void AsciiChartWindow::insertIntoDocument() {
    Editor* editor = m_editor ? m_editor() : nullptr;
    // With no editor or no collected text nothing is inserted, though the callers still close the
    // window.
    if (!editor || m_chars->text().isEmpty())
        return;
    const QString text = chartLiterals(m_chars->text(), m_s.showHex);
    // The whole literal text is typed one character at a time inside one undo block.
    UndoBlock undo(*editor);
    BulkUpdate bulk(*editor);
    for (QChar c : text)
        editor->execute(ec::Char, c);
}

QString AsciiChartWindow::hintText(int code) const {
    // Low-range control codes show their name; every other code shows the character itself.
    return code < 32 && m_s.fontBase == 0 ? controlCodeName(code) : QString(chartCharacter(code));
}

void AsciiChartWindow::pointAt(int index, const QPoint& globalCellCorner) {
    const int code = index + m_s.fontBase;
    // Repeated calls for the same code are ignored, so moving within one cell does not restart the
    // hint. No hint appears while the window is inactive.
    if (code == m_lastHintCode || !isActiveWindow())
        return;
    hideHint();
    // Names use the window font. Characters use the chart font, at zoom size in the hint and at
    // default size in the status bar.
    const bool name = code < 32 && m_s.fontBase == 0;
    const QString text = hintText(code);
    m_hint->setFont(name ? font() : QFont(m_s.fontName, m_s.zoomFontSize));
    m_hint->setText(text);
    m_hint->adjustSize();
    m_hint->move(globalCellCorner);
    // The status bar gets the text even when hints are turned off.
    if (m_s.showHint)
        m_hint->show();
    m_status->setFont(name ? font() : QFont(m_s.fontName));
    m_status->showMessage(text);
    m_hintTimer->start();
    m_lastHintCode = code;
}

void AsciiChartWindow::hideHint() {
    m_hint->hide();
}

void AsciiChartWindow::showContextMenu(const QPoint& globalPos) {
    hideHint();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenu1"));
    auto radio = [&menu](QActionGroup* group, const QString& text, bool on) {
        QAction* a = menu.addAction(text);
        a->setCheckable(true);
        a->setChecked(on);
        group->addAction(a);
        return a;
    };
    auto* range = new QActionGroup(&menu);
    QAction* low = radio(range, tr("Show Characters 0-127"), m_s.fontBase == 0);
    QAction* high = radio(range, tr("Show Characters 128-255"), m_s.fontBase == 128);
    menu.addSeparator();
    auto* base = new QActionGroup(&menu);
    QAction* integer = radio(base, tr("Character Values as Integer"), !m_s.showHex);
    QAction* hex = radio(base, tr("Character Values as Hex"), m_s.showHex);
    menu.addSeparator();
    auto* sizes = new QActionGroup(&menu);
    QAction* size8 = radio(sizes, tr("Font Size := 8"), m_s.fontSize == 8);
    QAction* size10 = radio(sizes, tr("Font Size := 10"), m_s.fontSize == 10);
    QAction* size12 = radio(sizes, tr("Font Size := 12"), m_s.fontSize == 12);
    menu.addSeparator();
    QAction* palette = menu.addAction(tr("Show Font Palette"));
    palette->setCheckable(true);
    palette->setChecked(m_s.showFontPalette);
    QAction* hint = menu.addAction(tr("Show Hint"));
    hint->setObjectName(QStringLiteral("HintActive1"));
    hint->setCheckable(true);
    hint->setChecked(m_s.showHint);
    menu.addSeparator();
    menu.addAction(tr("Help"))->setShortcut(QKeySequence(Qt::Key_F1));
    // exec blocks until the menu closes and gives null when it is dismissed, which falls through
    // every branch. The Help item has no branch here.
    QAction* chosen = menu.exec(globalPos);
    if (chosen == low || chosen == high)
        toggleBase();
    else if (chosen == integer || chosen == hex)
        toggleHex();
    else if (chosen == size8 || chosen == size10 || chosen == size12)
        setFontSize(chosen == size8 ? 8 : chosen == size10 ? 10 : 12);
    else if (chosen == palette) {
        m_s.showFontPalette = !m_s.showFontPalette;
        applyPalette();
    } else if (chosen == hint)
        m_s.showHint = !m_s.showHint;
}

void AsciiChartWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Selects the stored font each time the window is shown, matching the name ignoring case.
    const int i = m_fonts->findText(m_s.fontName, Qt::MatchFixedString);
    if (i >= 0)
        m_fonts->setCurrentIndex(i);
}

void AsciiChartWindow::closeEvent(QCloseEvent* event) {
    hideHint();
    // The edit's text is copied into the settings before saving, so the file stores it.
    m_s.text = m_chars->text();
    saveAsciiChartSettings(m_s, m_ini);
    m_ini.save();
    // Stored first, then cleared: the file keeps what was there at closing.
    if (m_s.autoClearText)
        m_chars->clear();
    QWidget::closeEvent(event);
}

void AsciiChartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Keys that the focused child does not consume reach here; both Enter keys insert and close.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insertIntoDocument();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AsciiChartWindow::changeEvent(QEvent* event) {
    // Losing activation hides the hint, matching pointAt's refusal to show one while inactive.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        hideHint();
    QWidget::changeEvent(event);
}

void AsciiChartWindow::resizeEvent(QResizeEvent* event) {
    // The hint sits at a cell corner that moves when the window resizes, so it is hidden.
    hideHint();
    QWidget::resizeEvent(event);
}

} // namespace cm
