/*
 * One dialog edits or chooses entries of the five-line tool records: name, command, folder,
 * parameters, flags. The Configure kind makes the tool name editable and adds browse, Add/Change
 * and Delete buttons. The Launch kind disables every field except the tool combo, so the user can
 * only pick a listed tool. Choosing a name runs applyTool, which copies the matching record into
 * the fields, and updateButtons then relabels and enables the buttons. Edits stay in m_records
 * until done, which in Configure mode saves the records or removes the file when none are left.
 */
#include "tools/ui/tools_dialog.h"

#include "platform/widgets/help_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

namespace {
// Offsets of each value inside a record, shared by find, column and direct indexing of record().
enum Line { Name = 0, Command = 1, Dir = 2, Params = 3, Flags = 4 };
} // namespace

// Appends a labeled row at m_row and advances it, so rows appear in call order; m_grid must exist
// before the first call.
QComboBox* ToolsDialog::addCombo(const char* name, const QString& caption, bool editable) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(36);
    auto* label = new QLabel(caption, this);
    label->setBuddy(c);
    m_grid->addWidget(label, m_row, 0);
    m_grid->addWidget(c, m_row, 1);
    ++m_row;
    return c;
}

// "..." beside the row just added.
void ToolsDialog::addBrowseButton(const char* name, const std::function<void()>& browse) {
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QLatin1String(name));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    connect(button, &QPushButton::clicked, this, browse);
    // m_row - 1 is the row addCombo just added, so this must be called directly after the combo it
    // belongs to.
    m_grid->addWidget(button, m_row - 1, 2);
}

ToolsDialog::ToolsDialog(Kind kind, const QString& recordsPath, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_path(recordsPath) {
    const bool configure = kind == Kind::Configure;
    // Set before load so trimming and every offset use five lines per record.
    m_records.recordLines = 5;
    setObjectName(configure ? QStringLiteral("CfgWinToolsForm") : QStringLiteral("LaunchWinToolForm"));
    setWindowTitle(configure ? tr("Configure Windows Tools") : tr("Launch Windows Tool"));
    m_grid = new QGridLayout;
    // The tool name is editable only when configuring; launching can only pick a name that is
    // already listed.
    m_tools = addCombo("Tools", tr("&Tool:"), configure);
    m_command = addCombo("Command", tr("&Command:"), true);
    if (configure)
        addBrowseButton("CommandBtn", [this] {
            const QString file = QFileDialog::getOpenFileName(this, tr("Open"), m_dir->currentText());
            if (!file.isEmpty())
                m_command->setCurrentText(file);
        });
    m_dir = addCombo("WorkingDir", tr("&Working directory:"), true);
    if (configure)
        addBrowseButton("WorkingDirBtn", [this] {
            const QString dir = QFileDialog::getExistingDirectory(this, tr("Browse"), m_dir->currentText());
            if (!dir.isEmpty())
                m_dir->setCurrentText(dir);
        });
    m_params = addCombo("Parameters", tr("&Parameters:"), true);
    m_minimize = new QCheckBox(tr("&Minimize editor"), this);
    m_minimize->setObjectName(QStringLiteral("MinimizeEditor"));
    m_save = new QCheckBox(tr("&Save file if changed"), this);
    m_save->setObjectName(QStringLiteral("SaveIfChanged"));
    auto* main = new QVBoxLayout(this);
    main->addLayout(m_grid);
    main->addWidget(m_minimize);
    main->addWidget(m_save);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    addHelpButton(
        buttons, tr("&Help"),
        configure ? QStringLiteral("ConfigureWindowsToolsdialog") : QStringLiteral("Launchwindowstooldialog"));
    if (configure) {
        m_add = buttons->addButton(tr("&Add"), QDialogButtonBox::ActionRole);
        m_add->setObjectName(QStringLiteral("AddBtn"));
        m_delete = buttons->addButton(tr("&Delete"), QDialogButtonBox::ActionRole);
        m_delete->setObjectName(QStringLiteral("DeleteBtn"));
        connect(m_add, &QPushButton::clicked, this, &ToolsDialog::addOrChange);
        connect(m_delete, &QPushButton::clicked, this, &ToolsDialog::deleteTool);
    } else {
        // In Launch mode the fields only show the chosen record and cannot be changed.
        for (QWidget* w :
             {static_cast<QWidget*>(m_command), static_cast<QWidget*>(m_dir), static_cast<QWidget*>(m_params),
              static_cast<QWidget*>(m_minimize), static_cast<QWidget*>(m_save)})
            w->setEnabled(false);
    }
    main->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QString error;
    if (!m_records.load(m_path, &error)) {
        m_records.lines.clear();
        QMessageBox::critical(this, tr("Error"), tr("Could not load data from \"%1\"!").arg(m_path));
    }
    // Each combo gets distinct values; a name recorded twice shows once, and find always returns
    // its first record.
    m_tools->addItems(m_records.column(Name));
    m_command->addItems(m_records.column(Command));
    m_dir->addItems(m_records.column(Dir));
    m_params->addItems(m_records.column(Params));
    // Connected after filling, so the first tool is applied by the explicit call at the end.
    connect(m_tools, &QComboBox::currentTextChanged, this, &ToolsDialog::applyTool);
    for (QComboBox* c : {m_command, m_dir, m_params})
        connect(c, &QComboBox::currentTextChanged, this, &ToolsDialog::updateButtons);
    for (QCheckBox* c : {m_minimize, m_save})
        connect(c, &QCheckBox::toggled, this, &ToolsDialog::updateButtons);
    applyTool(m_tools->currentText());
}

QString ToolsDialog::command() const {
    return m_command->currentText();
}
QString ToolsDialog::workingDir() const {
    return m_dir->currentText();
}
QString ToolsDialog::parameters() const {
    return m_params->currentText();
}
bool ToolsDialog::minimizeEditor() const {
    return m_minimize->isChecked();
}
bool ToolsDialog::saveIfChanged() const {
    return m_save->isChecked();
}

void ToolsDialog::applyTool(const QString& name) {
    const int index = m_records.find(Name, name);
    if (index >= 0) {
        const QStringList r = m_records.record(index);
        // record() returns five entries for a found index, so every named offset exists.
        m_command->setCurrentText(r[Command]);
        m_dir->setCurrentText(r[Dir]);
        m_params->setCurrentText(r[Params]);
        m_minimize->setChecked(flagAt(r[Flags], 0));
        m_save->setChecked(flagAt(r[Flags], 1));
    }
    updateButtons();
}

void ToolsDialog::updateButtons() {
    // m_add is null in Launch mode, which has no buttons to update.
    if (!m_add)
        return;
    const bool listed = m_records.find(Name, m_tools->currentText()) >= 0;
    // The button reads Change when the typed name already has a record; it needs both a name and a
    // command, and Delete needs a listed name.
    m_add->setText(listed ? tr("&Change") : tr("&Add"));
    m_add->setEnabled(!m_tools->currentText().isEmpty() && !command().isEmpty());
    m_delete->setEnabled(listed);
}

void ToolsDialog::addOrChange() {
    const QString name = m_tools->currentText();
    const QStringList record{name, command(), workingDir(), parameters(),
                             flagText({minimizeEditor(), saveIfChanged()})};
    const int index = m_records.find(Name, name);
    if (index >= 0) {
        m_records.setRecord(index, record);
    } else {
        m_records.append(record);
        for (auto [box, value] :
             {std::pair{m_tools, name}, std::pair{m_command, command()}, std::pair{m_dir, workingDir()}})
            if (!value.isEmpty() && box->findText(value) < 0)
                box->addItem(value);
        // Keeps the new name shown in the tool combo after it is added to the list.
        m_tools->setCurrentText(name);
    }
    updateButtons();
    // Set after updateButtons so the button stays off until a field or checkbox change calls
    // updateButtons again.
    m_add->setEnabled(false);
}

void ToolsDialog::deleteTool() {
    const int index = m_records.find(Name, m_tools->currentText());
    if (index < 0)
        return;
    const QStringList gone = m_records.record(index);
    // Each value of the removed record leaves its combo only if no remaining record still uses it:
    // with two tools sharing folder "/opt", deleting one keeps "/opt".
    m_records.remove(index);
    m_tools->removeItem(m_tools->findText(gone[Name]));
    for (auto [box, line] :
         {std::pair{m_command, int(Command)}, std::pair{m_dir, int(Dir)}, std::pair{m_params, int(Params)}})
        if (!m_records.column(line).contains(gone[line]) && box->findText(gone[line]) >= 0)
            box->removeItem(box->findText(gone[line]));
    // With records left, the first tool is selected and loaded; otherwise every field and checkbox
    // is cleared.
    if (m_records.count() > 0) {
        m_tools->setCurrentIndex(0);
        applyTool(m_tools->currentText());
    } else {
        for (QComboBox* c : {m_tools, m_command, m_dir, m_params})
            c->setCurrentText(QString());
        m_minimize->setChecked(false);
        m_save->setChecked(false);
        updateButtons();
    }
}

void ToolsDialog::done(int result) {
    // Launch mode never writes the file, whether closed by OK or Cancel.
    if (m_kind == Kind::Configure) {
        QString error;
        // With no records the file is deleted rather than saved empty, and an already missing file
        // counts as success; load reads a missing file as empty.
        const bool ok =
            m_records.count() == 0 ? (!QFile::exists(m_path) || QFile::remove(m_path)) : m_records.save(m_path, &error);
        if (!ok)
            QMessageBox::critical(this, tr("Error"), tr("Could not save data to \"%1\"!").arg(m_path));
    }
    QDialog::done(result);
}

} // namespace cm
