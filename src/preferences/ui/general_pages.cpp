// The pages of settings-file keys and main-window check marks.
#include "preferences/ui/pref_pages.h"

#include "preferences/ui/clearing_buttons.h"
#include "preferences/ui/pref_prompts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace cm {

// Builds the general options page. Values reach o and quick only when the steps in stores run; the
// backup extension adds its own step here.
QWidget* makeGeneralPage(PreferencesOptions& o, QuickMarks& quick, StoreSteps& stores, FeatureHost& host) {
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    b.number("MRU", QObject::tr("&Most Recently Used list limit:"), &o.recentFilesLimit, 1, 100);
    // The upper bound is the largest 32-bit int, so the spin box caps nothing beyond the int
    // range.
    b.number("UndoLimit", QObject::tr("&Undo limit:"), &o.editor.maxUndo, 0, 2147483647);
    QCheckBox* backup = b.check("CreateBackup", QObject::tr("&Create backup file"), &o.createBackup);
    auto* ext = new QComboBox(page);
    ext->setObjectName(QStringLiteral("BackExt"));
    ext->setEditable(true);
    // Editable: the three items are suggestions only, and any typed text is checked when the store
    // step runs.
    ext->addItems({QStringLiteral("BAK"), QStringLiteral("$$$"), QStringLiteral("OLD")});
    // On an editable combo this sets the edit text even when the saved extension is not one of the
    // three items.
    ext->setCurrentText(o.backupExtension);
    ext->setToolTip(QObject::tr("The extension of the backup file"));
    b.row(QObject::tr("Backup e&xtension:"), ext);
    // The label that the row created for the combo; the cast may yield null, hence the check
    // inside follow.
    auto* extLabel = qobject_cast<QLabel*>(b.layout()->labelForField(ext));
    auto follow = [ext, extLabel](bool on) {
        ext->setEnabled(on);
        if (extLabel)
            extLabel->setEnabled(on);
    };
    // toggled fires only on change, so the starting enabled state is set by this call.
    follow(backup->isChecked());
    QObject::connect(backup, &QCheckBox::toggled, page, follow);
    // An empty extension or one naming another folder is refused: the old value stays.
    stores.push_back([ext, &o] {
        // The check sees the untrimmed text, but the value stored is trimmed, e.g. " OLD " becomes
        // "OLD" if it passes.
        if (isValidBackupExtension(ext->currentText()))
            o.backupExtension = ext->currentText().trimmed();
    });
    b.check("AutoHighlighter", QObject::tr("Select &highlighter automatically when opening files"), &o.autoHighlighter);
    b.check("AutoLoad", QObject::tr("Auto-&load highlighter settings"), &o.autoLoadHighlighterSettings);
    b.check("RememberHighlighter", QObject::tr("&Remember highlighter"), &o.rememberHighlighter);
    // These checks write into QuickMarks rather than PreferencesOptions.
    b.check("No_Confirmation", QObject::tr("&Never ask for confirmation"), &quick.noConfirmation);
    b.check("ReOpenLast", QObject::tr("&Open the files which were not closed at last use"), &o.reOpenLast);
    b.check("AllowMultiple", QObject::tr("&Allow multiple instances"), &o.allowMultipleInstances);
    b.check("Always_Check_Files", QObject::tr("&Always check if files exist on activate"), &quick.checkIfFileExists);
    b.check("Always_In_Hex", QObject::tr("Always open &binary files in hex editor"), &quick.alwaysOpenHex);
    b.check("SaveSettingsOnExit", QObject::tr("&Save all settings on exit"), &quick.saveOnExit);
    b.check("ReloadUnmodified", QObject::tr("Reload unmodified files without asking"),
            &o.reloadUnmodifiedWithoutAsking);
    b.check("ProjectsTabVisible", QObject::tr("&Projects tab visible"), &o.projectsTabVisible);
    b.check("FavTabVisible", QObject::tr("&Favorites tab visible"), &o.favoritesTabVisible);
    b.check("OpenedFilesTabVisible", QObject::tr("&Opened files tab visible"), &o.openedFilesTabVisible);
    // Added after every row, so the clearing buttons come last on the page.
    addClearingButtons(page, b.layout(), host);
    return page;
}

QWidget* makeSpellingPage(PreferencesOptions& o, StoreSteps& stores) {
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    b.note(QObject::tr("Dictionary"));
    // Starts from the saved file name; o changes only when the store step at the end runs.
    auto* dict = new QLineEdit(o.dictionaryFile, page);
    dict->setObjectName(QStringLiteral("Dict"));
    auto* browse = new QToolButton(page);
    browse->setText(QStringLiteral("..."));
    // An empty name from the prompt leaves the field as it was.
    QObject::connect(browse, &QToolButton::clicked, dict, [dict] {
        const QString name = prefPrompts().openFile(dict, QObject::tr("Dictionary files (*.dic)"), dict->text());
        if (!name.isEmpty())
            dict->setText(name);
    });
    auto* box = new QHBoxLayout;
    // Zero margins keep the edit and button in line with the page's other fields.
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(dict, 1);
    box->addWidget(browse);
    auto* field = new QWidget(page);
    field->setLayout(box);
    b.row(QObject::tr("&Choose default dictionary:"), field);
    // The row's label would point at the container, so its mnemonic is moved to the line edit.
    if (auto* label = qobject_cast<QLabel*>(b.layout()->labelForField(field)))
        label->setBuddy(dict);
    auto* user = new QLineEdit(page);
    user->setObjectName(QStringLiteral("UserDict"));
    user->setReadOnly(true);
    user->setStyleSheet(QStringLiteral("background: palette(button)"));
    b.row(QObject::tr("User dictionary is:"), user);
    // Blue when the path exists, red otherwise, so an empty path is red too. The user dictionary
    // name is derived from the text and is cleared when the text is empty.
    auto renew = [dict, user](const QString& text) {
        dict->setStyleSheet(QFileInfo::exists(text) ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
        user->setText(text.isEmpty() ? QString() : userDictionaryName(text));
    };
    // textChanged does not fire for the starting text, so the colour and user name are set here
    // first.
    renew(dict->text());
    QObject::connect(dict, &QLineEdit::textChanged, page, renew);
    // Stored as typed, even when the file does not exist or the field is empty.
    stores.push_back([dict, &o] { o.dictionaryFile = dict->text(); });
    return page;
}

QWidget* makePlaceholderPage(const QString& text) {
    auto* page = new QWidget;
    // A local list: any step the builder registers is dropped on return, so this page stores
    // nothing.
    StoreSteps none;
    PageBuilder b(page, none);
    b.note(text);
    return page;
}

} // namespace cm
