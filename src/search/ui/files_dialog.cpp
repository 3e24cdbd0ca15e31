/*
 * Builds the find or replace in files dialog and keeps its controls in the settings file. Each
 * combo's list and text and each check box are bound by key to a FormStorage, restored in the
 * constructor and saved in done(), which runs for both Find and Close. accept() checks the folder,
 * moves used texts to the top of their lists and only then accepts; the getters are read
 * afterwards. The Search In group exists only for finding, and any choice but listed files
 * disables the folder and mask controls.
 */
#include "search/ui/files_dialog.h"

#include "platform/storage/form_storage.h"
#include "platform/storage/ini_file.h"
#include "platform/widgets/help_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace cm {

namespace {

// How many entries each combo's own history keeps.
constexpr int kHistory = 20;

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // NoInsert keeps Enter from appending the typed text; remember() and addDirectory() manage the
    // lists instead.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(30);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list may suggest, in a popup; what is typed stays as typed until
    // an entry is picked (inline completion would take "/a/work/sub" for
    // "/a/work" on Enter, and paths differ by case).
    c->completer()->setCompletionMode(QCompleter::PopupCompletion);
    c->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return c;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

void setItems(QComboBox* c, const QStringList& list) {
    // clear() would also empty the edit field, so the typed text is put back after the list is
    // replaced.
    const QString text = c->currentText();
    c->clear();
    c->addItems(list);
    c->setCurrentText(text);
}

// Used texts go to the top of their list, once.
void remember(QComboBox* c) {
    const QString text = c->currentText();
    if (text.isEmpty())
        return;
    QStringList list = items(c);
    // Duplicates are matched with case, unlike the folder list: the list "b, a" with text "a"
    // becomes "a, b".
    list.removeAll(text);
    list.prepend(text);
    setItems(c, list.mid(0, kHistory));
}

void bindCombo(FormStorage& s, const QString& name, QComboBox* c) {
    // Stored under name plus "_Items", for example "FindCombo_Items", as one comma-joined string.
    s.bind(
        name + QStringLiteral("_Items"), [c] { return encodeItems(items(c)); },
        [c](const QString& v) { setItems(c, decodeItems(v)); });
}

void bindText(FormStorage& s, const QString& name, QComboBox* c) {
    s.bind(
        name + QStringLiteral("_Text"), [c] { return c->currentText(); },
        [c](const QString& v) { c->setCurrentText(v); });
}

void bindCheck(FormStorage& s, QCheckBox* c) {
    s.bindBool(
        c->objectName() + QStringLiteral("_Checked"), [c] { return c->isChecked(); },
        [c](bool v) { c->setChecked(v); });
}

} // namespace

// Each entry is percent-encoded before joining so a comma inside an entry cannot split it: "a,b"
// is stored as "a%2Cb".
QString encodeItems(const QStringList& list) {
    QStringList parts;
    for (const QString& s : list)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(s));
    return parts.join(QLatin1Char(','));
}

QStringList decodeItems(const QString& value) {
    QStringList out;
    // Splitting "" would give one empty entry, so an empty value is an empty list.
    if (value.isEmpty())
        return out;
    for (const QString& part : value.split(QLatin1Char(',')))
        out << QUrl::fromPercentEncoding(part.toLatin1());
    return out;
}

FilesDialog::FilesDialog(Kind kind, IniFile& settings, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_settings(settings) {
    const bool find = kind == Kind::Find;
    setObjectName(find ? QStringLiteral("SearchInFilesForm") : QStringLiteral("ReplaceInFilesForm"));
    setWindowTitle(find ? tr("Find In Files") : tr("Replace In Files"));
    m_storage = new FormStorage(find ? QStringLiteral("SearchInFiles") : QStringLiteral("ReplaceInFiles"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Captures row by reference, so each call fills the next grid row; it returns the label so it
    // can be enabled with its box.
    auto addRow = [&](const QString& caption, QComboBox* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
        return label;
    };
    m_find = combo(this, "FindCombo");
    addRow(tr("&Find:"), m_find);
    if (!find) {
        m_replace = combo(this, "ReplaceCombo");
        addRow(tr("&Replace:"), m_replace);
    }
    m_mask = combo(this, "MaskCombo");
    m_mask->setCurrentText(QStringLiteral("*.*"));
    m_maskLabel = addRow(tr("&In Files/Types:"), m_mask);
    m_dir = combo(this, "DirCombo");
    m_dirLabel = addRow(tr("&Directory:"), m_dir);
    auto* browse = new QPushButton(tr("Browse"), this);
    browse->setObjectName(QStringLiteral("BrowseBtn"));
    // row - 1 is the Directory row just added, so Browse sits to its right.
    grid->addWidget(browse, row - 1, 2);
    connect(browse, &QPushButton::clicked, this, &FilesDialog::browse);

    m_matchCase = check(this, "MatchCase", tr("&Match case"));
    m_wholeWords = check(this, "MatchWholeWords", tr("Match whole &words only"));
    m_subDirs = check(this, "SearchSubDir", tr("&Search subdirectories"));
    m_resultToEdit = check(this, "ResultToEdit", find ? tr("&Results to edit window") : tr("&List changed files"));
    m_regex = check(this, "RegularExpression", tr("Regular e&xpression"));
    // Off by default: a plain walk sees every file.
    m_skipIgnored = check(this, "SkipIgnored", tr("Skip i&gnored files"));
    m_skipIgnored->setToolTip(
        tr("Leave out hidden files and folders and what .gitignore files and "
           ".git/info/exclude list"));
    auto* checks = new QVBoxLayout;
    for (QCheckBox* c : {m_matchCase, m_wholeWords, m_regex, m_subDirs, m_skipIgnored, m_resultToEdit})
        checks->addWidget(c);
    auto* options = new QHBoxLayout;
    options->addLayout(checks);
    if (find) {
        auto* group = new QGroupBox(tr(" Search In... "), this);
        group->setObjectName(QStringLiteral("SearchIn"));
        auto* v = new QVBoxLayout(group);
        m_searchIn = new QButtonGroup(this);
        // Radio ids are their indexes, so searchIn() and the stored SearchIn_ItemIndex use 0 to 2
        // in this order.
        const QString captions[] = {tr("Files Listed"), tr("Opened Files"), tr("Project Files")};
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(captions[i], group);
            m_searchIn->addButton(r, i);
            v->addWidget(r);
        }
        m_searchIn->button(FilesListed)->setChecked(true);
        // idToggled fires for the button turned off as well; acting only on the one turned on runs
        // applySearchIn once per change.
        connect(m_searchIn, &QButtonGroup::idToggled, this, [this](int, bool on) {
            if (on)
                applySearchIn();
        });
        options->addWidget(group);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* go = buttons->addButton(find ? tr("Find") : tr("Replace"), QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("FindBtn"));
    go->setDefault(true);
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CancelBtn"));
    addHelpButton(buttons, tr("Help"),
                  find ? QStringLiteral("FindInFilesDialog") : QStringLiteral("ReplaceInFilesDialog"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FilesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(options);
    main->addWidget(buttons);

    for (auto [name, c] :
         {std::pair{"FindCombo", m_find}, std::pair{"MaskCombo", m_mask}, std::pair{"DirCombo", m_dir}})
        bindCombo(*m_storage, QLatin1String(name), c);
    for (QCheckBox* c : {m_matchCase, m_wholeWords, m_resultToEdit, m_subDirs, m_regex, m_skipIgnored})
        bindCheck(*m_storage, c);
    // Only the Find kind has the radio group; restoring an id with no button leaves the current
    // choice.
    if (m_searchIn)
        m_storage->bindInt(
            QStringLiteral("SearchIn_ItemIndex"), [this] { return m_searchIn->checkedId(); },
            [this](int v) {
                if (QAbstractButton* b = m_searchIn->button(v))
                    b->setChecked(true);
            });
    for (auto [name, c] :
         {std::pair{"DirCombo", m_dir}, std::pair{"FindCombo", m_find}, std::pair{"MaskCombo", m_mask}})
        bindText(*m_storage, QLatin1String(name), c);
    if (m_replace) {
        bindText(*m_storage, QStringLiteral("ReplaceCombo"), m_replace);
        bindCombo(*m_storage, QStringLiteral("ReplaceCombo"), m_replace);
    }
    // Set before restore, so a stored value applied by restore replaces this default.
    m_subDirs->setChecked(true);
    m_storage->restore(m_settings);
    // Brings the enabled state in line with the restored choice whether or not restoring changed
    // it and so emitted idToggled.
    applySearchIn();
    m_find->setFocus();
    // Selecting the restored text lets typing replace it at once.
    m_find->lineEdit()->selectAll();
}

FilesDialog::~FilesDialog() {
    // The dialog owns the storage created in the constructor.
    delete m_storage;
}

QString FilesDialog::findText() const {
    return m_find->currentText();
}
QString FilesDialog::replaceText() const {
    return m_replace ? m_replace->currentText() : QString();
}
QString FilesDialog::mask() const {
    return m_mask->currentText();
}
QString FilesDialog::directory() const {
    return m_dir->currentText();
}
bool FilesDialog::matchCase() const {
    return m_matchCase->isChecked();
}
bool FilesDialog::wholeWords() const {
    return m_wholeWords->isChecked();
}
bool FilesDialog::regex() const {
    return m_regex->isChecked();
}

bool FilesDialog::skipIgnored() const {
    return m_skipIgnored->isChecked();
}
bool FilesDialog::subDirs() const {
    return m_subDirs->isChecked();
}
bool FilesDialog::resultsToEditor() const {
    return m_resultToEdit->isChecked();
}
int FilesDialog::searchIn() const {
    // The Replace kind has no group and always searches the listed folder.
    return m_searchIn ? m_searchIn->checkedId() : FilesListed;
}

void FilesDialog::offerDirectory(const QString& dir) {
    if (dir.isEmpty())
        return;
    m_dir->setCurrentText(dir);
    addDirectory(dir);
}

void FilesDialog::addDirectory(const QString& dir) {
    // Folders are compared without case: "/A/Work" is not added when "/a/work" is listed, and the
    // edit text stays as the caller set it.
    for (const QString& s : items(m_dir))
        if (s.toUpper() == dir.toUpper())
            return;
    // New folders go to the end of the list, not the top.
    m_dir->addItem(dir);
    m_dir->setCurrentText(dir);
}

void FilesDialog::applySearchIn() {
    const bool files = searchIn() == FilesListed;
    for (QWidget* w : {static_cast<QWidget*>(m_dir), static_cast<QWidget*>(m_mask), static_cast<QWidget*>(m_dirLabel),
                       static_cast<QWidget*>(m_maskLabel)})
        w->setEnabled(files);
    // Browse is no member, so it is found by the object name set in the constructor.
    if (QWidget* b = findChild<QWidget*>(QStringLiteral("BrowseBtn")))
        b->setEnabled(files);
}

void FilesDialog::browse() {
    const QString dir =
        QFileDialog::getExistingDirectory(this, tr("Browse"), m_dir->currentText(), QFileDialog::ShowDirsOnly);
    // An empty result means the folder dialog was cancelled; the field stays as it was.
    if (dir.isEmpty())
        return;
    m_dir->setCurrentText(dir);
    addDirectory(dir);
}

void FilesDialog::accept() {
    // Folder checks apply only to the listed-files search; other choices ignore the folder field.
    if (searchIn() == FilesListed) {
        // A relative folder would depend on where the program was started.
        const QString dir = directory().trimmed();
        const QFileInfo info(dir);
        // On failure the dialog stays open with focus on the folder, and no history is changed.
        if (dir.isEmpty() || info.isRelative() || !info.isDir()) {
            QMessageBox::warning(this, windowTitle(), tr("Please give the full path of an existing folder."));
            m_dir->setFocus();
            return;
        }
        // cleanPath drops redundant parts, so "/a/./b/../c/" becomes "/a/c" and one folder is not
        // listed in two spellings.
        m_dir->setCurrentText(QDir::cleanPath(dir));
    }
    // Lists change only after validation passes; an empty find or replace text is not remembered.
    remember(m_find);
    if (m_replace)
        remember(m_replace);
    remember(m_mask);
    if (searchIn() == FilesListed)
        addDirectory(m_dir->currentText());
    // Set only on this path, after validation, just before the dialog closes as accepted.
    m_confirmed = true;
    QDialog::accept();
}

void FilesDialog::done(int result) {
    // Runs for every close, accept or reject, so Close also keeps what was typed.
    m_storage->save(m_settings);
    // The shared settings object reaches the disk only at exit, after being
    // read again from the file: write this section through now.
    QString error;
    // Skipped when the settings have no file; a failed write shows the error but still lets the
    // dialog close.
    if (!m_settings.path().isEmpty() && !IniFile::update(
                                            m_settings.path(), [this](IniFile& ini) { m_storage->save(ini); }, &error))
        QMessageBox::warning(this, windowTitle(), error);
    QDialog::done(result);
}

} // namespace cm
