/*
 * Adds buttons that erase stored data to the General and Editor pages. Each button is enabled only
 * when there is something to clear when the page is built: recent files, an active document, a
 * data file or recent projects. Before acting, each one asks a yes/no question through
 * prefPrompts. The click handler clears at once, through FeatureHost or by deleting a file in
 * dataFolder(), and most buttons disable themselves on success. The General buttons go into a
 * two-column grid that is added as a single row of the form layout.
 */
#include "preferences/ui/clearing_buttons.h"

#include "platform/documents/document_messages.h"

#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "preferences/ui/pref_prompts.h"

#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>

namespace cm {

namespace {
// Title of every failure warning these buttons show.
const QString WarningTitle = QStringLiteral("Warning");

// Full path of a data file: the data folder and the name joined by '/'.
QString dataFileName(const char* name) {
    return dataFolder() + QLatin1Char('/') + QLatin1String(name);
}

QPushButton* makeButton(QWidget* page, const char* name, const QString& caption, bool enabled) {
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(enabled);
    return button;
}

// A button that deletes one data file after its question; on success it is disabled.
QPushButton* fileButton(QWidget* page, const char* name, const QString& caption, const char* file, const QString& title,
                        const QString& question, const QString& failure) {
    // The path and the file's existence are checked once, when the page is built, so a file
    // created later does not enable the button.
    const QString path = dataFileName(file);
    QPushButton* button = makeButton(page, name, caption, QFile::exists(path));
    // The lambda copies page, button, path and texts by value, and the button is the context
    // object, so the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [=] {
        if (!prefPrompts().ask(page, title, question))
            return;
        // When removal fails, the button stays enabled so the user can try again.
        if (QFile::remove(path))
            button->setEnabled(false);
        else
            prefPrompts().warning(page, WarningTitle, failure);
    });
    return button;
}
} // namespace

void addClearingButtons(QWidget* page, QFormLayout* layout, FeatureHost& host) {
    // The lambdas keep this pointer, so the host must outlive the page's buttons.
    FeatureHost* h = &host;
    QPushButton* mru = makeButton(page, "btnClearMRU", QObject::tr("Clear MRU &list"), !host.recentFiles().isEmpty());
    QObject::connect(mru, &QPushButton::clicked, mru, [page, mru, h] {
        // The count is taken at click time, so 3 recent files give "You currently have 3 file(s)
        // in this list."
        const QString question =
            QStringLiteral(
                "Are you sure you want to clear the MRU list?\r\nYou currently have %1 file(s) in this "
                "list.\r\n\r\nChoose Yes to clear the most recently used files list,\r\notherwise choose No.")
                .arg(h->recentFiles().size());
        if (!prefPrompts().ask(page, QStringLiteral("Clear MRU List"), question))
            return;
        h->clearRecentFiles();
        mru->setEnabled(false);
    });

    // Enabled when some document is active, but the click clears the undo history of every
    // document window.
    QPushButton* undo =
        makeButton(page, "btnClearUndo", QObject::tr("Clear undo &history"), host.activeDocument() != nullptr);
    QObject::connect(undo, &QPushButton::clicked, undo, [page, h] {
        const QString question = QStringLiteral(
            "Are you sure you want to clear the undo history?\r\nYou will not be able to undo the operations "
            "performed by now.\r\n\r\nChoose Yes to clear the undo history, otherwise choose No.");
        if (!prefPrompts().ask(page, QStringLiteral("Clear Undo History"), question))
            return;
        // Null windows and windows without an editor are skipped, and each cleared window
        // refreshes its status. This button is never disabled, so it can be pressed again.
        for (DocumentWindow* document : h->documents()) {
            // A modified text stays modified: it becomes modified beyond undo.
            if (Editor* editor = document ? document->editor() : nullptr) {
                editor->clearUndoHistory();
                document->refreshStatus();
            }
        }
    });

    // Each of these four buttons deletes one file in the data folder: Apps.dat, LastOpened.dat,
    // DOSApps.dat or Tools.dat.
    QPushButton* launch = fileButton(
        page, "ClearLaunchAppData", QObject::tr("Clear launch &data"), "Apps.dat", QStringLiteral("Clear Launch Data"),
        QStringLiteral("Are you sure you want to clear launch data?\r\n\r\nIf you do so, all information regarding "
                       "the launch\r\nof applications will be lost.\r\n\r\nChoose Yes to clear the launch data, "
                       "otherwise\r\n choose No."),
        QStringLiteral("Unable to clear launch data!"));
    QPushButton* last = fileButton(
        page, "Button2", QObject::tr("Clear &last opened files"), "LastOpened.dat",
        QStringLiteral("Clear Last Opened Files"),
        QStringLiteral("Are you sure you want to clear last opened files data?\r\n\r\nIf you do so, all information "
                       "regarding the last opened\r\nfiles will be lost.\r\n\r\nChoose Yes to clear the last opened "
                       "files, otherwise\r\n choose No."),
        QStringLiteral("Unable to clear last opened files data!"));
    QPushButton* dos = fileButton(page, "Button3", QObject::tr("Clear &DOS apps data"), "DOSApps.dat",
                                  QStringLiteral("Clear DOS Apps Data"),
                                  QStringLiteral("Are you sure you want to clear DOS apps data?"),
                                  QStringLiteral("Unable to clear DOS apps data!"));
    QPushButton* tools = fileButton(
        page, "Button4", QObject::tr("Clear &tools data"), "Tools.dat", QStringLiteral("Clear Tools Data"),
        QStringLiteral("Are you sure you want to clear tools data?"), QStringLiteral("Unable to clear tools data!"));

    QPushButton* projects =
        makeButton(page, "Button5", QObject::tr("Clear &recent projects"), !host.recentProjects().isEmpty());
    // Clears the host's recent projects first and then deletes RecentProjects.dat. Only a
    // successful file removal disables the button, so a missing file shows the warning even though
    // the list is already empty.
    QObject::connect(projects, &QPushButton::clicked, projects, [page, projects, h] {
        const QString question = QStringLiteral(
                                     "Are you sure you want to clear recent projects data?\r\n\r\nYou "
                                     "currently have ") +
                                 QString::number(h->recentProjects().size()) +
                                 QStringLiteral(" project(s) in the MRU list.");
        if (!prefPrompts().ask(page, QStringLiteral("Clear Recent Projects Data"), question))
            return;
        h->clearRecentProjects();
        // As designed: a list never written to its file reports the failure.
        if (QFile::remove(dataFileName("RecentProjects.dat")))
            projects->setEnabled(false);
        else
            prefPrompts().warning(page, WarningTitle, QStringLiteral("Unable to clear recent projects data!"));
    });

    // Seven buttons fill four rows of two: n from 0 to 6 gives cells (0,0), (0,1), (1,0) and so
    // on, leaving projects alone at (3,0).
    auto* grid = new QGridLayout;
    QPushButton* buttons[] = {mru, undo, launch, last, dos, tools, projects};
    int n = 0;
    for (QPushButton* b : buttons) {
        grid->addWidget(b, n / 2, n % 2);
        ++n;
    }
    layout->addRow(grid);
}

// Enabled when Position.dat exists at build time; the actual clearing is done by the host's
// clearSavedPositions, whose result chooses between disabling the button and showing the warning.
void addClearPositionsButton(QWidget* page, QFormLayout* layout, FeatureHost& host) {
    FeatureHost* h = &host;
    QPushButton* button = makeButton(page, "ClearSavedPositionsBtn", QObject::tr("Clear sa&ved positions"),
                                     QFile::exists(dataFileName("Position.dat")));
    QObject::connect(button, &QPushButton::clicked, button, [page, button, h] {
        if (!prefPrompts().ask(page, msg::clearPositionsTitle(), msg::clearPositionsQuestion()))
            return;
        if (h->clearSavedPositions())
            button->setEnabled(false);
        else
            prefPrompts().warning(page, WarningTitle, msg::clearPositionsFailed());
    });
    layout->addRow(button);
}

} // namespace cm
