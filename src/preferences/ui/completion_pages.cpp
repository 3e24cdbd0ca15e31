// "Templates" (the completion proposal) and "Code Completion" (the word
// auto-completion): a list file each, shown line by line, and their options.
#include "preferences/ui/pref_pages.h"
#include "preferences/ui/pref_prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>
#include <QWidget>

namespace cm {

namespace {
// The file's lines; false when it cannot be read.
bool readLines(const QString& path, QStringList* lines) {
    // Directories and other non-files are refused before opening. Text mode and readLine drop the
    // line ends, and lines is assigned only on success, so a failed read leaves it as it was.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QStringList out;
    while (!in.atEnd())
        out << in.readLine();
    *lines = out;
    return true;
}

// Shows a long name shortened in the middle, in blue.
class FileNamePanel : public QLabel {
public:
    explicit FileNamePanel(QWidget* parent) : QLabel(parent) {
        setStyleSheet(QStringLiteral("color: blue"));
        setMinimumWidth(100);
        // The Ignored horizontal policy lets the layout shrink the label below its text; the
        // tooltip always holds the full name.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setFileName(const QString& name) {
        m_name = name;
        setToolTip(name);
        renew();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        renew();
    }

private:
    // Elides to the current width but never below 20 pixels, and is recomputed on every resize and
    // every name change.
    void renew() { setText(fontMetrics().elidedText(m_name, Qt::ElideMiddle, std::max(20, width()))); }
    QString m_name;
};

struct ListFile {
    QListWidget* list;
    FileNamePanel* panel;
};

// The list, its file panel and "&Load"; the chosen file changes only when its lines could be read.
ListFile addListFile(PageBuilder& b, const char* listName, const QString& caption, const char* panelName,
                     const char* loadName, QString* chosen, const QString& filter, const QString& initialName) {
    QWidget* page = b.page();
    auto* list = new QListWidget(page);
    list->setObjectName(QLatin1String(listName));
    auto* panel = new FileNamePanel(page);
    panel->setObjectName(QLatin1String(panelName));
    auto* load = new QPushButton(QObject::tr("&Load"), page);
    load->setObjectName(QLatin1String(loadName));
    b.row(caption, list);
    b.row({}, panel);
    b.row({}, load);

    // The chosen file lives in a shared string so the Load handler and the store step see one
    // value; the option itself is written only when the store steps run.
    auto file = std::make_shared<QString>(*chosen);
    panel->setFileName(*file);
    QStringList lines;
    // The list starts filled only when the stored file exists and reads. Otherwise it stays empty
    // while the panel still shows the stored name.
    if (QFileInfo::exists(*file) && readLines(*file, &lines)) {
        list->addItems(lines);
        if (list->count() > 0)
            list->setCurrentRow(0);
    }
    QObject::connect(load, &QPushButton::clicked, load, [=] {
        const QString name = prefPrompts().openFile(page, filter, initialName);
        if (name.isEmpty())
            return;
        QStringList read;
        // A file that cannot be read leaves both the list and the chosen file as they were; the
        // panel is set again either way.
        if (readLines(name, &read)) {
            list->clear();
            list->addItems(read);
            *file = name;
        }
        panel->setFileName(*file);
    });
    // At store time the option takes the last file that loaded, or its original value if none did.
    b.stores().push_back([file, chosen] { *chosen = *file; });
    return {list, panel};
}

QLineEdit* addText(PageBuilder& b, const char* name, const QString& caption, QString* value) {
    auto* edit = new QLineEdit(*value, b.page());
    edit->setObjectName(QLatin1String(name));
    b.row(caption, edit);
    // The edited text reaches the option only when the store steps run.
    b.stores().push_back([edit, value] { *value = edit->text(); });
    return edit;
}
} // namespace

QWidget* makeTemplatesPage(PreferencesOptions& o, StoreSteps& stores) {
    CompletionOptions& c = o.completion;
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    addListFile(b, "CodeCompletion", QObject::tr("&Text templates:"), "CCName", "LoadBtn", &o.codeCompletionFile,
                QObject::tr("Templates (*.txt);;All files (*)"), QStringLiteral("General.txt"));
    b.number("LinesInWindow", QObject::tr("Lines in &window:"), &c.linesInWindow, 1, 999);
    b.color("SelectionColor", QObject::tr("Selection &Color:"), &c.selectionColor);
    addText(b, "EOTChars", QObject::tr("End of to&ken chars:"), &c.endOfTokenChars);
    auto* shortcut = new QKeySequenceEdit(QKeySequence(c.shortCut), page);
    shortcut->setObjectName(QStringLiteral("ShortCut"));
    // Only the first combination counts.
    QObject::connect(shortcut, &QKeySequenceEdit::editingFinished, shortcut, [shortcut] {
        const QKeySequence keys = shortcut->keySequence();
        if (keys.count() > 1)
            shortcut->setKeySequence(QKeySequence(keys[0]));
    });
    b.row(QObject::tr("S&hortcut:"), shortcut);
    // Captures c by reference into the options, so they must outlive the store steps; an empty
    // sequence is stored as 0.
    stores.push_back([shortcut, &c] {
        const QKeySequence keys = shortcut->keySequence();
        c.shortCut = keys.isEmpty() ? 0 : keys[0].toCombined();
    });
    return page;
}

QWidget* makeCodeCompletionPage(PreferencesOptions& o, StoreSteps& stores) {
    CompletionOptions& c = o.completion;
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    addListFile(b, "AutoCompletion", QObject::tr("&Code-completion:"), "ACName", "Load_Btn", &o.autoCompletionFile,
                QObject::tr("Delphi Templates (*.dci);;AutoText Templates (*.txt);;All files (*)"),
                QStringLiteral("Delphi32.dci"));
    addText(b, "EOTAuto", QObject::tr("End of to&ken chars:"), &c.autoEndOfTokenChars);
    b.check("CaseSensitive", QObject::tr("Case &sensitive"), &c.autoCaseSensitive);
    return page;
}

} // namespace cm
