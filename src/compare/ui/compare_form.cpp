/*
 * Runs the two-file compare window: two CodeEditor panes with captions in a splitter, an overview
 * strip, a toolbar, menus and a status bar that holds colour panels and progress text. Each pane
 * is backed by a Side record that holds its loaded file, path, time of last write, edit mark and
 * save action. Pane signals feed scroll coupling, edit marking and the caret-line handover between
 * the panes. While the LongOperation runs, updateCommands disables the commands and makes both
 * panes read-only. Settings are read from an ini file in the data folder when the window opens and
 * written back when it closes through reject.
 */
#include "compare/ui/compare_form.h"

#include "compare/ui/compare_overview.h"
#include "platform/longop/long_operation.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/ini_file.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cm {

namespace {
const QString kSection = QStringLiteral("Options");

// Accepts "$" plus hex, "0x" plus hex, or decimal; for example "$00FF8000" gives 0xFF8000. Empty
// text, text that does not parse, a negative value or anything above 32 bits returns def.
ColorRef readColor(const IniFile& ini, const QString& key, ColorRef def) {
    QString text = ini.readString(kSection, key, QString()).trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (text.startsWith(QLatin1Char('$')))
        v = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toLongLong(&ok, 16);
    else
        v = text.toLongLong(&ok, 10);
    return ok && v >= 0 && v <= 0xFFFFFFFFLL ? ColorRef(v) : def;
}

// Writes "$" and eight hex digits, zero-padded and in upper case (0xE0E0E0 becomes "$00E0E0E0"),
// which readColor reads back.
QString formatColor(ColorRef c) {
    return QStringLiteral("$%1").arg(c, 8, 16, QLatin1Char('0')).toUpper();
}

// A status-bar panel filled with one of the three line colours.
class ColorPanel : public QLabel {
public:
    // Keeps a pointer to the form's colour field rather than a copy, so each repaint shows the
    // current value after a colour change.
    ColorPanel(const QString& text, const ColorRef* color, QWidget* parent)
        : QLabel(parent), text_(text), color_(color) {
        setMinimumWidth(24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colorFromRef(*color_));
        p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    QString text_;
    const ColorRef* color_;
};
} // namespace

// The order matters: buildMenus looks up the toolbar and the layout that buildLayout created, and
// readSettings may call setHorizontal, which needs the splitter and the actions.
CompareForm::CompareForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CompareFilesForm"));
    setWindowTitle(QStringLiteral("Compare Files"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    op_ = new LongOperation(this);
    // Returns true only when the user clicks Yes; No is the default button.
    Ask = [this](const QString& text) {
        return QMessageBox::critical(this, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // A report is offered with a text-file filter; a saved side gets an unfiltered dialog.
    AskSaveName = [this](const QString& start, bool report) {
        if (report)
            return QFileDialog::getSaveFileName(this, QString(), start, QStringLiteral("Text Files (*.txt)"));
        return QFileDialog::getSaveFileName(this, QString(), start);
    };
    buildLayout();
    buildMenus();
    readSettings();
    connect(op_, &LongOperation::progress, this, [this](int percent) {
        panel3_->setText(QStringLiteral("Approx. %1% complete").arg(percent));
        // repaint paints the label at once instead of waiting for a queued update.
        panel3_->repaint();
    });
    connect(op_, &LongOperation::finished, this, &CompareForm::compareFinished);
    // Tied to this window's life: nothing is called once it is gone.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        // Files are checked for changes on disk each time the application becomes active again.
        if (s == Qt::ApplicationActive)
            CheckFilesChanged();
    });
    updateCommands();
}

CompareForm::~CompareForm() {
    // The worker writes into this window's members: stop it before they go.
    delete op_;
    op_ = nullptr;
    // Disconnects the panes from this form so that signals they send while being destroyed, such
    // as focus leaving, cannot reach lambdas that use members already gone.
    for (Side& s : sides_)
        s.view->disconnect(this);
}

void CompareForm::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    for (int s = 0; s < 2; ++s) {
        auto* panel = new QWidget(splitter_);
        auto* pl = new QVBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(0);
        Side& side = sides_[s];
        side.caption = new QLabel(panel);
        side.caption->setAutoFillBackground(true);
        side.view = new CodeEditor(panel);
        side.view->setObjectName(s == 0 ? QStringLiteral("CodeEdit1") : QStringLiteral("CodeEdit2"));
        pl->addWidget(side.caption);
        pl->addWidget(side.view, 1);
        CodeEditor* view = side.view;
        // A drop is refused while a comparison runs; otherwise the file loads into the pane it was
        // dropped on and the window is brought to the front.
        view->OnDropFiles = [this, s](const QString& file) {
            if (IsComparing())
                return false;
            LoadFile(s, file);
            activateWindow();
            raise();
            return true;
        };
        // Draws the line's tag right-aligned in the gutter; a tag of 0 leaves the gutter blank for
        // that line.
        view->OnPaintLeftMargin = [view](QPainter& p, const QRect& r, int, int tag) {
            if (tag != 0) {
                p.setPen(view->palette().color(QPalette::Text));
                p.drawText(r.adjusted(0, 0, -1, 0), Qt::AlignRight | Qt::AlignVCenter, QString::number(tag));
            }
        };
        // building_ is true while LoadFile fills the pane, so loading text does not count as an
        // edit; any other change marks the side.
        connect(view, &CodeEditor::linesChanged, this, [this, s] {
            if (!building_)
                setMarked(s, true);
        });
        connect(view, &CodeEditor::scrolled, this, [this, s] { viewScrolled(s); });
        connect(view, &CodeEditor::caretPtChanged, this, [this, s] { caretMoved(s); });
        connect(view, &CodeEditor::focusLeft, this, [this, s] {
            Side& sd = sides_[s];
            const int line = sd.view->core().CaretPt().y();
            sd.caretLine =
                line >= sd.view->TopLine() && line <= sd.view->TopLine() + sd.view->VisibleLines() ? line : -1;
        });
        // After a comparison the other pane's caret line carries over, so the panes stay on the
        // same row; -1 means there is nothing to carry over.
        connect(view, &CodeEditor::focusEntered, this, [this, s] {
            // Hand the caret line over from the view that had the focus.
            const int line = sides_[1 - s].caretLine;
            if (compared_ && line >= 0)
                sides_[s].view->core().SetCaretPt({0, line});
            caretMoved(s);
        });
    }
    // The overview strip is tied to the first pane and stays hidden until something shows it.
    overview_ = new CompareOverview(sides_[0].view, this);
    overview_->hide();
    auto* work = new QHBoxLayout;
    work->setSpacing(0);
    work->addWidget(splitter_, 1);
    work->addWidget(overview_);

    auto* status = new QStatusBar(this);
    colorPanels_[0] = new ColorPanel(QStringLiteral("+"), &AddColor, status);
    colorPanels_[1] = new ColorPanel(QStringLiteral("~"), &ModColor, status);
    colorPanels_[2] = new ColorPanel(QString(QChar(0x2013)), &DelColor, status);
    for (QLabel* l : colorPanels_)
        status->addWidget(l);
    panel3_ = new QLabel(status);
    status->addWidget(panel3_, 1);
    status->setSizeGripEnabled(false);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolbar);
    layout->addLayout(work, 1);
    layout->addWidget(status);
    // Runs before buildMenus has created the save actions, which setMarked skips when they are
    // unset.
    for (int s = 0; s < 2; ++s)
        setMarked(s, false);
}

void CompareForm::buildMenus() {
    auto* bar = new QMenuBar(this);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
    auto* toolbar = findChild<QToolBar*>(QStringLiteral("ToolBar"));
    // Each action is registered by name in actions_ and also added to the dialog itself, so its
    // window-scoped shortcut works even when no menu is open.
    auto add = [this](QMenu* menu, const QString& name, const QString& text, const QList<QKeySequence>& keys,
                      auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        actions_.insert(name, a);
        addAction(a);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    add(file, "OpenFile1", "Op&en File1 ...", {QKeySequence(Qt::CTRL | Qt::Key_1)}, [this] { openFile(0); });
    add(file, "OpenFile2", "Ope&n File2 ...", {QKeySequence(Qt::CTRL | Qt::Key_2)}, [this] { openFile(1); });
    file->addSeparator();
    sides_[0].saveAct = add(file, "SaveFile1", "Save File&1 ...", {}, [this] { saveFile(0); });
    sides_[1].saveAct = add(file, "SaveFile2", "Save File&2 ...", {}, [this] { saveFile(1); });
    add(file, "SaveReport", "Save &Report as ..", {}, [this] { saveReport(); });
    file->addSeparator();
    add(file, "Exit", "E&xit", {}, [this] { close(); });

    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    // Yields the pane that has the focus, or null, so edit commands act only on a focused pane.
    auto activeView = [this] {
        const int s = activeSide();
        return s >= 0 ? sides_[s].view : nullptr;
    };
    add(editMenu_, "Undo", "&Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [activeView] {
        if (auto* v = activeView()) {
            v->core().Undo();
            v->viewport()->update();
        }
    });
    add(editMenu_, "Redo", "&Redo", {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z)}, [activeView] {
        if (auto* v = activeView()) {
            v->core().Redo();
            v->viewport()->update();
        }
    });
    editMenu_->addSeparator();
    // On a read-only pane Cut falls back to Copy, so the keys still copy text while a comparison
    // runs.
    add(editMenu_, "Cut", "C&ut", {QKeySequence(Qt::CTRL | Qt::Key_X)}, [activeView] {
        if (auto* v = activeView())
            v->ReadOnly() ? v->CopyToClipboard() : v->CutToClipboard();
    });
    add(editMenu_, "Copy", "C&opy", {QKeySequence(Qt::CTRL | Qt::Key_C)}, [activeView] {
        if (auto* v = activeView())
            v->CopyToClipboard();
    });
    add(editMenu_, "Paste", "&Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)}, [activeView] {
        if (auto* v = activeView())
            v->PasteFromClipboard();
    });
    // Enables each edit entry for the focused pane's state only while the menu is open.
    connect(editMenu_, &QMenu::aboutToShow, this, [this, activeView] {
        CodeEditor* v = activeView();
        const bool editable = v && !v->ReadOnly();
        actions_["Undo"]->setEnabled(editable && v->core().CanUndo());
        actions_["Redo"]->setEnabled(editable && v->core().CanRedo());
        actions_["Cut"]->setEnabled(v && v->core().HasSelection());
        actions_["Copy"]->setEnabled(actions_["Cut"]->isEnabled());
        actions_["Paste"]->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
    });
    // Shortcuts work only through enabled actions; re-enabling them all here keeps the keys live,
    // and each handler checks its own pane.
    connect(editMenu_, &QMenu::aboutToHide, this, [this] {
        // The keys stay live; each command checks its view itself.
        for (const char* n : {"Undo", "Redo", "Cut", "Copy", "Paste"})
            actions_[n]->setEnabled(true);
    });

    QMenu* search = bar->addMenu(QStringLiteral("&Search"));
    add(search, "Find", "&Find ...", {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { find(false); });
    add(search, "RepeatFind", "R&epeat Find", {QKeySequence(Qt::Key_F3)}, [this] { find(true); });
    add(search, "Replace", "&Replace", {QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { replace(); });

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    // The handler does nothing; other code reads the checked state as the setting.
    add(options, "IgnoreBlanks", "Ignore &Blanks", {}, [] {})->setCheckable(true);
    add(options, "IgnoreCase", "Ignore &Case", {}, [] {})->setCheckable(true);
    // Rebuilds the aligned view only once a comparison has finished and none is running.
    add(options, "ShowDiffsOnly", "Show Diffs Only", {}, [this] {
        if (compared_ && !IsComparing())
            buildAlignedView();
    })->setCheckable(true);
    options->addSeparator();
    add(options, "SplitHorizontally", "Split &Horizontally", {QKeySequence(Qt::CTRL | Qt::Key_H)}, [this] {
        setHorizontal(!horizontal_);
    })->setCheckable(true);
    QMenu* colors = options->addMenu(QStringLiteral("Highlight C&olors"));
    add(colors, "AddColorItem", "Line &Added Color ...", {}, [this] { chooseColor(&AddColor); });
    add(colors, "ModColorItem", "Line &Modified Color ...", {}, [this] { chooseColor(&ModColor); });
    add(colors, "DelColorItem", "Line &Deleted Color ...", {}, [this] { chooseColor(&DelColor); });
    add(options, "FontItem", "&Font ...", {}, [this] { chooseFont(); });

    QMenu* actionsMenu = bar->addMenu(QStringLiteral("&Actions"));
    add(actionsMenu, "Compare", "&Compare", {QKeySequence(Qt::Key_F9)}, [this] { Compare(); });
    add(actionsMenu, "CancelCompare", "Cancel  C&ompare", {QKeySequence(Qt::Key_Escape)}, [this] { CancelCompare(); });
    actionsMenu->addSeparator();
    add(actionsMenu, "NextDiff", "Goto &Next Difference", {QKeySequence(Qt::CTRL | Qt::Key_N)},
        [this] { NextDifference(); });
    add(actionsMenu, "PrevDiff", "Goto &Prev Difference", {QKeySequence(Qt::CTRL | Qt::Key_P)},
        [this] { PrevDifference(); });
    actionsMenu->addSeparator();
    // Side 0 copies toward side 1; setHorizontal renames these two actions to Down and Up and
    // changes their keys.
    add(actionsMenu, "CopyBlockRight", "Copy Block &Right",
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right)},
        [this] { CopyBlock(0); });
    add(actionsMenu, "CopyBlockLeft", "Copy Block &Left",
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left)},
        [this] { CopyBlock(1); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, "HelpCompare", "&Comparing files...", {QKeySequence(Qt::Key_F1)},
        [this] { emit helpRequested(QStringLiteral("CompareFilesdialog")); });
    add(help, "HelpMenus", "&Menus and toolbars...", {},
        [this] { emit helpRequested(QStringLiteral("Menusandtoolbars")); });

    // Looks up actions that add already created; the names must match or actions_ has no entry to
    // return.
    auto tool = [&](const char* name, const QString& hint) {
        QAction* a = actions_[name];
        a->setIconText(hint);
        a->setToolTip(hint);
        toolbar->addAction(a);
    };
    tool("OpenFile1", "Open 1");
    tool("OpenFile2", "Open 2");
    toolbar->addSeparator();
    tool("SaveFile1", "Save 1");
    tool("SaveFile2", "Save 2");
    toolbar->addSeparator();
    tool("SplitHorizontally", "Rotate");
    toolbar->addSeparator();
    tool("Compare", "Compare");
    tool("CancelCompare", "Cancel Compare");
    toolbar->addSeparator();
    tool("NextDiff", "Next Diff");
    tool("PrevDiff", "Prev Diff");
    toolbar->addSeparator();
    tool("Find", "Find");
    tool("Replace", "Replace");
    toolbar->addSeparator();
    tool("HelpCompare", "Help");
}

// Returns null for a name that was never registered.
QAction* CompareForm::Action(const QString& name) const {
    return actions_.value(name);
}

QString CompareForm::StatusText() const {
    return panel3_->text();
}

// The view's base colour, given to each pane as its background when a file loads.
ColorRef CompareForm::windowColor() const {
    return colorToRef(palette().color(QPalette::Base));
}

// Returns -1 when neither pane has the focus, for example while the toolbar or a menu has it.
int CompareForm::activeSide() const {
    for (int s = 0; s < 2; ++s)
        if (sides_[s].view->hasFocus())
            return s;
    return -1;
}

// A marked side's caption takes the highlight colour; its save action is enabled only when the
// side is marked and no comparison runs.
void CompareForm::setMarked(int side, bool marked) {
    Side& s = sides_[side];
    s.marked = marked;
    QPalette pal = s.caption->palette();
    pal.setColor(QPalette::Window, marked ? colorFromRef(0xCCE0E0) : palette().color(QPalette::Button));
    s.caption->setPalette(pal);
    if (s.saveAct)
        s.saveAct->setEnabled(marked && !IsComparing());
}

// The null check covers the destructor, which clears op_ before the panes are disconnected.
bool CompareForm::IsComparing() const {
    return op_ && op_->isRunning();
}

void CompareForm::updateCommands() {
    const bool running = IsComparing();
    // Compare needs both sides to hold at least one line.
    const bool haveLines = sides_[0].file.lines.size() > 0 && sides_[1].file.lines.size() > 0;
    auto enable = [this](const char* name, bool on) { actions_[name]->setEnabled(on); };
    enable("Compare", !running && haveLines);
    enable("CancelCompare", running);
    for (const char* n : {"OpenFile1", "OpenFile2", "Exit", "Replace", "ShowDiffsOnly", "IgnoreBlanks", "IgnoreCase"})
        enable(n, !running);
    enable("NextDiff", !running && compared_);
    enable("PrevDiff", !running && compared_);
    enable("SaveReport", !running && compared_);
    // Copy Block is only ever disabled here; other code enables it when there is a block to copy.
    if (running) {
        enable("CopyBlockRight", false);
        enable("CopyBlockLeft", false);
    }
    for (int s = 0; s < 2; ++s) {
        sides_[s].saveAct->setEnabled(sides_[s].marked && !running);
        sides_[s].view->SetReadOnly(running);
    }
}

// The file is read into a temporary first, so a failed read leaves the side as it was and shows
// the error. A successful load drops the previous comparison and coupling, hides the overview and
// disables Copy Block, since lines no longer match up.
bool CompareForm::LoadFile(int side, const QString& path) {
    if (IsComparing() || !QFileInfo(path).isFile())
        return false;
    Side& s = sides_[side];
    CompareFile file;
    QString error;
    if (LoadCompareFile(path, &file, &error) != ReadStatus::Ok) {
        QMessageBox::warning(this, windowTitle(), error);
        return false;
    }
    compared_ = false;
    setCoupling(false);
    s.file = std::move(file);
    s.path = QFileInfo(path).absoluteFilePath();
    s.lastWrite = QFileInfo(path).lastModified();
    building_ = true;
    s.view->SetColor(windowColor());
    s.view->SetAutoLineNum(true);
    s.view->Lines().AssignStrings(s.file.lines);
    s.view->core().SetCaretPt({0, 0});
    building_ = false;
    s.caption->setText(QStringLiteral("  ") + s.path);
    setMarked(side, false);
    s.view->setFocus();
    panel3_->clear();
    overview_->hide();
    actions_["CopyBlockRight"]->setEnabled(false);
    actions_["CopyBlockLeft"]->setEnabled(false);
    updateCommands();
    return true;
}

// The dialog starts at the side's last path, which readSettings may have filled in.
void CompareForm::openFile(int side) {
    const QString name = QFileDialog::getOpenFileName(this, QString(), sides_[side].path);
    if (!name.isEmpty())
        LoadFile(side, name);
}

// A side whose path is empty or no longer a file is skipped. An unchanged write time is skipped
// too. An unmarked side reloads without asking.
void CompareForm::CheckFilesChanged() {
    if (IsComparing())
        return;
    for (int s = 0; s < 2; ++s) {
        Side& side = sides_[s];
        if (side.path.isEmpty() || !QFileInfo(side.path).isFile())
            continue;
        const QDateTime now = QFileInfo(side.path).lastModified();
        if (now == side.lastWrite)
            continue;
        // Edits in the view are never dropped without asking.
        if (side.marked && !Ask(QStringLiteral("The file \"%1\" has changed on disk.\nReload it and lose your "
                                               "changes?")
                                    .arg(side.path))) {
            // Declining records the new time, so the user is asked again only after the next
            // change on disk. If a reload fails, the old time stays and the check runs again on
            // the next activation.
            side.lastWrite = now;
            continue;
        }
        LoadFile(s, side.path);
    }
}

// Turning coupling on moves side 1 to side 0's top line; the guard stops the resulting scrolled
// signal from mirroring straight back.
void CompareForm::setCoupling(bool on) {
    coupling_ = on;
    if (on) {
        scrollGuard_ = true;
        sides_[1].view->ScrollToLine(sides_[0].view->TopLine());
        scrollGuard_ = false;
    }
}

// Mirrors one pane's top line onto the other. scrollGuard_ blocks the scrolled signal that the
// other pane sends in reply, which would otherwise bounce back and forth.
void CompareForm::viewScrolled(int side) {
    if (!coupling_ || scrollGuard_)
        return;
    scrollGuard_ = true;
    sides_[1 - side].view->ScrollToLine(sides_[side].view->TopLine());
    scrollGuard_ = false;
    overview_->update();
}

// Horizontal means panes stacked one above the other, hence the vertical splitter. The space is
// halved with the remainder on the second pane, so 801 pixels gives 400 and 401.
void CompareForm::setHorizontal(bool horizontal) {
    horizontal_ = horizontal;
    actions_["SplitHorizontally"]->setChecked(horizontal);
    splitter_->setOrientation(horizontal ? Qt::Vertical : Qt::Horizontal);
    const int total = horizontal ? splitter_->height() : splitter_->width();
    splitter_->setSizes({total / 2, total - total / 2});
    QAction* right = actions_["CopyBlockRight"];
    QAction* left = actions_["CopyBlockLeft"];
    if (horizontal) {
        right->setText(QStringLiteral("Copy Block &Down"));
        right->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down)});
        left->setText(QStringLiteral("Copy Block &Up"));
        left->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up)});
    } else {
        right->setText(QStringLiteral("Copy Block &Right"));
        right->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right)});
        left->setText(QStringLiteral("Copy Block &Left"));
        left->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left)});
    }
    const int s = activeSide();
    if (s >= 0)
        sides_[s].view->ScrollCaretIntoView();
}

void CompareForm::readSettings() {
    const IniFile ini(dataFilePath(QStringLiteral("Calamint.ini")));
    const int left = ini.readInt(kSection, QStringLiteral("Bounds.Left"), 0);
    const int top = ini.readInt(kSection, QStringLiteral("Bounds.Top"), 0);
    const int width = ini.readInt(kSection, QStringLiteral("Bounds.Width"), -1);
    const int height = ini.readInt(kSection, QStringLiteral("Bounds.Height"), -1);
    // With no primary screen, a 1024x768 size is used for the bounds check.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    // Saved bounds are used only if the size is positive and the window would still overlap the
    // screen: left -100 with width 50 ends at -50 and fails, so the window falls back to 800x560.
    if (width > 0 && height > 0 && left < screen.width() && top < screen.height() && left + width > 0 &&
        top + height > 0)
        setGeometry(left, top, width, height);
    else
        resize(800, 560);
    AddColor = readColor(ini, QStringLiteral("AddColor"), DefaultAddColor);
    ModColor = readColor(ini, QStringLiteral("ModColor"), DefaultModColor);
    DelColor = readColor(ini, QStringLiteral("DelColor"), DefaultDelColor);
    QFont font(ini.readString(kSection, QStringLiteral("Font.Name"), QStringLiteral("Courier New")),
               ini.readInt(kSection, QStringLiteral("Font.size"), 10));
    // The style hint lets font matching fall back to a fixed-pitch face if the named family is
    // missing.
    font.setStyleHint(QFont::TypeWriter);
    for (Side& s : sides_)
        s.view->SetEditorFont(font);
    if (ini.readBool(kSection, QStringLiteral("Horizontal"), false))
        setHorizontal(true);
    // Default names only: nothing is loaded.
    sides_[0].path = ini.readString(kSection, QStringLiteral("File.1"), QString());
    sides_[1].path = ini.readString(kSection, QStringLiteral("File.2"), QString());
}

void CompareForm::writeSettings() {
    const QString path = dataFilePath(QStringLiteral("Calamint.ini"));
    IniFile::update(path, [this](IniFile& ini) {
        // Bounds are skipped while maximized or minimized, so the next start keeps the last normal
        // size.
        if (!isMaximized() && !isMinimized()) {
            const QRect g = geometry();
            ini.writeInt(kSection, QStringLiteral("Bounds.Left"), g.left());
            ini.writeInt(kSection, QStringLiteral("Bounds.Top"), g.top());
            ini.writeInt(kSection, QStringLiteral("Bounds.Width"), g.width());
            ini.writeInt(kSection, QStringLiteral("Bounds.Height"), g.height());
        }
        ini.writeString(kSection, QStringLiteral("AddColor"), formatColor(AddColor));
        ini.writeString(kSection, QStringLiteral("ModColor"), formatColor(ModColor));
        ini.writeString(kSection, QStringLiteral("DelColor"), formatColor(DelColor));
        // Side 0's font is saved for both panes, since readSettings gives both the same font.
        const QFont f = sides_[0].view->font();
        ini.writeString(kSection, QStringLiteral("Font.Name"), f.family());
        ini.writeInt(kSection, QStringLiteral("Font.size"), f.pointSize());
        ini.writeBool(kSection, QStringLiteral("Horizontal"), horizontal_);
        // Names with line breaks never go into a line-based file.
        for (int s = 0; s < 2; ++s) {
            const QString& p = sides_[s].path;
            if (!p.contains(QLatin1Char('\n')) && !p.contains(QLatin1Char('\r')))
                ini.writeString(kSection, QStringLiteral("File.%1").arg(s + 1), p);
        }
    });
}

// Ignoring the event keeps the window open; Cancel Compare is the way out while the operation
// runs.
void CompareForm::closeEvent(QCloseEvent* event) {
    if (IsComparing()) { // no closing under a running comparison
        event->ignore();
        return;
    }
    QDialog::closeEvent(event); // goes through reject()
}

// While comparing, a reject (Escape, Exit or closing the window) cancels the operation instead of
// closing. Otherwise the settings are saved before the dialog closes.
void CompareForm::reject() {
    if (IsComparing()) {
        CancelCompare();
        return;
    }
    writeSettings();
    QDialog::reject();
}

} // namespace cm
