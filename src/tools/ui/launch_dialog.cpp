/*
 * One dialog class serves two forms. The console form uses 3-line records (command, folder,
 * flags); the application form uses 4-line records and adds parameters. The constructor builds
 * widgets by Kind, loads the record file and fills each combo with that column's distinct values.
 * It then calls commandChanged so the OK state and any remembered settings match the starting
 * text. A command that exactly matches a record's first line loads that record's folder,
 * parameters and checkboxes. accept stores the current settings when the record box is checked,
 * and done writes both the setting and the record file however the dialog closes.
 */
#include "tools/ui/launch_dialog.h"

#include "platform/storage/ini_file.h"
#include "platform/widgets/help_button.h"
#include "tools/core/placeholders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

namespace {

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Editable combos whose typed text is not inserted on Enter, at least 36 characters wide.
    c->setMinimumContentsLength(36);
    return c;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QPushButton* dots(QWidget* parent, const char* name) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    // Width fits four dots plus 12 pixels, so the button stays narrow beside its combo.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    return b;
}

} // namespace

LaunchDialog::LaunchDialog(Kind kind, IniFile& settings, const QString& recordsPath, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_settings(settings), m_path(recordsPath) {
    const bool console = kind == Kind::Console;
    // Must be set before load, since load trims to whole records of this size and column, find and
    // record all use it for offsets.
    m_records.recordLines = console ? 3 : 4;
    setObjectName(console ? QStringLiteral("ExecDOSForm") : QStringLiteral("ExecuteAppForm"));
    setWindowTitle(console ? tr("Execute DOS Command and Capture Output") : tr("Launch Windows or DOS application"));

    auto* current = new QLabel(this);
    current->setObjectName(QStringLiteral("CurrentDir"));
    const QString text = tr("Current directory:") + QLatin1Char(' ') + QDir::currentPath();
    // Elided in the middle to 420 pixels so a long path does not widen the dialog.
    current->setText(current->fontMetrics().elidedText(text, Qt::ElideMiddle, 420));

    auto* grid = new QGridLayout;
    m_command = combo(this, "Command");
    m_dir = combo(this, "WorkingDir");
    auto* commandBtn = dots(this, "CommandBtn");
    auto* dirBtn = dots(this, "WorkingDirBtn");
    int row = 0;
    // The label's buddy lets the caption's mnemonic focus the combo; the captured row counter
    // places each call on the next grid row.
    auto addRow = [&](const QString& caption, QComboBox* box, QPushButton* btn) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        if (btn)
            grid->addWidget(btn, row, 2);
        ++row;
    };
    addRow(tr("&Command:"), m_command, commandBtn);
    addRow(tr("&Working directory:"), m_dir, dirBtn);
    // m_params stays null for the console form, so parameters() and applyRecord check it before
    // use.
    if (!console) {
        m_params = combo(this, "Parameters");
        addRow(tr("&Parameters:"), m_params, nullptr);
    }
    m_minimize = check(this, "MinimizeEditor", tr("&Minimize editor"));
    m_save = check(this, "SaveIfChanged", tr("&Save file if changed"));
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_minimize);
    checks->addWidget(m_save);
    // These two boxes exist only for the console form; showEnd() and beepWhenDone() return false
    // when they are null.
    if (console) {
        m_showEnd = check(this, "ShowEnd", tr("Show &end of output"));
        m_beep = check(this, "BeepWhenDone", tr("&Beep when done"));
        checks->addWidget(m_showEnd);
        checks->addWidget(m_beep);
    }
    m_record = check(this, "RecordSettings", tr("&Record settings"));
    checks->addWidget(m_record);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    addHelpButton(buttons, tr("&Help"),
                  console ? QStringLiteral("DOSCommandtowindowdialog") : QStringLiteral("launchapplicationdialog"));
    connect(buttons, &QDialogButtonBox::accepted, this, &LaunchDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addWidget(current);
    main->addLayout(grid);
    main->addLayout(checks);
    main->addWidget(buttons);

    const QString section = console ? QStringLiteral("LaunchDOSApp") : QStringLiteral("LaunchApp");
    m_record->setChecked(m_settings.readBool(section, QStringLiteral("RecordSettings_Checked"), false));

    QString error;
    // A missing file loads as empty without a message; only an unreadable file shows the error,
    // and the dialog continues with no records.
    if (!m_records.load(m_path, &error)) {
        m_records.lines.clear();
        QMessageBox::critical(this, tr("Error"), tr("Could not load data from \"%1\"!").arg(m_path));
    }
    m_command->addItems(m_records.column(0));
    m_dir->addItems(m_records.column(1));
    if (m_params)
        m_params->addItems(m_records.column(2));
    connect(m_command, &QComboBox::currentTextChanged, this, &LaunchDialog::commandChanged);
    connect(commandBtn, &QPushButton::clicked, this, &LaunchDialog::browseCommand);
    connect(dirBtn, &QPushButton::clicked, this, &LaunchDialog::browseFolder);
    // Called by hand because the signal was connected after addItems made the first item current;
    // this applies that item's record and sets the OK state at open.
    commandChanged(m_command->currentText());
}

QString LaunchDialog::command() const {
    return m_command->currentText();
}
QString LaunchDialog::workingDir() const {
    return m_dir->currentText();
}
QString LaunchDialog::parameters() const {
    return m_params ? m_params->currentText() : QString();
}
bool LaunchDialog::minimizeEditor() const {
    return m_minimize->isChecked();
}
bool LaunchDialog::saveIfChanged() const {
    return m_save->isChecked();
}
bool LaunchDialog::showEnd() const {
    return m_showEnd && m_showEnd->isChecked();
}
bool LaunchDialog::beepWhenDone() const {
    return m_beep && m_beep->isChecked();
}

QString LaunchDialog::flags() const {
    // Flag positions are minimize 0, save 1, beep 2, show end 3, matching applyRecord's flagAt
    // indices: minimize and beep checked give "1010".
    if (m_kind == Kind::Console)
        return flagText({minimizeEditor(), saveIfChanged(), beepWhenDone(), showEnd()});
    return flagText({minimizeEditor(), saveIfChanged()});
}

QStringList LaunchDialog::currentRecord() const {
    if (m_kind == Kind::Console)
        return {command(), workingDir(), flags()};
    return {command(), workingDir(), parameters(), flags()};
}

void LaunchDialog::commandChanged(const QString& text) {
    // OK is disabled while the command is empty; accept checks again.
    m_ok->setEnabled(!text.isEmpty());
    // Only an exact, case-sensitive match loads a record; otherwise the other fields keep their
    // current values.
    const int index = m_records.find(0, text);
    if (index >= 0)
        applyRecord(index);
}

void LaunchDialog::applyRecord(int index) {
    const QStringList r = m_records.record(index);
    const QString f = r.value(m_records.recordLines - 1);
    m_dir->setCurrentText(r.value(1));
    if (m_params)
        m_params->setCurrentText(r.value(2));
    m_minimize->setChecked(flagAt(f, 0));
    m_save->setChecked(flagAt(f, 1));
    if (m_beep)
        m_beep->setChecked(flagAt(f, 2));
    if (m_showEnd)
        m_showEnd->setChecked(flagAt(f, 3));
}

void LaunchDialog::browseCommand() {
    // The file dialog opens in the folder currently typed as the working directory.
    const QString file = QFileDialog::getOpenFileName(this, tr("Open"), m_dir->currentText());
    if (file.isEmpty())
        return;
    // The console command is a shell line: the chosen name goes in quoted.
    m_command->setCurrentText(m_kind == Kind::Console ? shellQuote(file) : file);
}

void LaunchDialog::browseFolder() {
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Browse"), m_dir->currentText());
    if (!dir.isEmpty())
        m_dir->setCurrentText(dir);
}

void LaunchDialog::accept() {
    if (command().isEmpty())
        return;
    if (m_record->isChecked()) {
        // A command that already has a record gets it overwritten with the current fields; a new
        // command gets a record appended, and its command and non-empty folder are added to the
        // combos if missing.
        const int index = m_records.find(0, command());
        if (index < 0) {
            if (m_command->findText(command()) < 0)
                m_command->addItem(command());
            if (!workingDir().isEmpty() && m_dir->findText(workingDir()) < 0)
                m_dir->addItem(workingDir());
            m_records.append(currentRecord());
        } else {
            QStringList r = currentRecord();
            m_records.setRecord(index, r);
        }
    }
    QDialog::accept();
}

void LaunchDialog::done(int result) {
    const QString section = m_kind == Kind::Console ? QStringLiteral("LaunchDOSApp") : QStringLiteral("LaunchApp");
    // done runs for both OK and Cancel, so the checkbox state and any records changed by accept
    // are saved either way.
    m_settings.writeBool(section, QStringLiteral("RecordSettings_Checked"), m_record->isChecked());
    QString error;
    // With zero records the file is left untouched, including after a failed load that cleared the
    // list.
    if (m_records.count() > 0 && !m_records.save(m_path, &error))
        QMessageBox::critical(this, tr("Error"), tr("Could not save data to \"%1\"!").arg(m_path));
    QDialog::done(result);
}

} // namespace cm
