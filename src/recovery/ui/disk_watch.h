#pragma once
// Notices when another program changes the file of an open titled
// document: an unmodified document is reloaded (asked first unless the
// setting says not to); a modified one asks Reload / Keep Mine / Compare.
// Saving over a file that changed since it was loaded (or since the user
// chose to keep their text over that change) asks Overwrite / Cancel /
// Compare first. Our own saves change nothing here: the file is compared
// with what the document last loaded or saved, not with the event. Nor do
// the program's other writes (Replace In Files): an unmodified text view
// follows them without a question.
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>

namespace cm {

class DocumentWindow;
class FeatureHost;

class DiskWatch : public QObject {
    Q_OBJECT
public:
    // Calamint.ini [Recovery] ReloadUnmodifiedWithoutAsking=1: "Reload
    // unmodified files without asking".
    static const QString kSection;
    static const QString kReloadKey;

    enum class Answer { Reload, KeepMine, Compare };
    // The question; tests answer it. modified: the document has unsaved text.
    std::function<Answer(DocumentWindow* document, bool modified)> ask;
    enum class SaveAnswer { Overwrite, Cancel, Compare };
    std::function<SaveAnswer(DocumentWindow* document)> askSave;
    // The document's file was deleted (the document is marked unsaved first).
    std::function<void(DocumentWindow* document)> onDeleted;

    DiskWatch(FeatureHost& host, QObject* parent);

    // Looks at the documents of these files now (the watcher's events wait
    // a moment, as a program's write often comes in pieces).
    void checkNow();
    QStringList watchedFiles() const { return m_watcher.files(); }

private:
    // The note a deleted file's document carries (DocumentWindow::setNote).
    static const QString kNoteSource;

    struct Stamp {
        qint64 size = -1;
        qint64 mtimeMs = 0;
        // Which file the name stands for, and whether the name itself is a
        // link: a file swapped for a link (or another file) of the same size
        // and time is a change too.
        quint64 device = 0;
        quint64 inode = 0;
        bool link = false;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);
    void track(DocumentWindow* document);
    void untrack(DocumentWindow* document);
    void changed(DocumentWindow* document);
    // The program itself wrote the file: brings the document in step; false
    // when the user has to be asked after all.
    bool acceptOwnWrite(DocumentWindow* document);
    // The file is gone: the document keeps its text, marked unsaved.
    void deleted(DocumentWindow* document);
    void compare(DocumentWindow* document);
    Answer askUser(DocumentWindow* document, bool modified);
    bool mayOverwrite(DocumentWindow* document, const QString& target);
    SaveAnswer askOverwrite(DocumentWindow* document);

    FeatureHost& m_host;
    QFileSystemWatcher m_watcher;
    // The file as last seen, and the version the document's text stands on.
    QHash<DocumentWindow*, Stamp> m_known;
    QHash<DocumentWindow*, Stamp> m_base;
    QSet<QString> m_pending;
    QSet<DocumentWindow*> m_gone;
    QTimer m_settle;
    bool m_asking = false;
};

} // namespace cm
