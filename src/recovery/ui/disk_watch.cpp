/*
 * Watches the files of titled documents and reacts when something else changes them. Watcher
 * events collect paths in m_pending and restart a short timer, so checkNow handles each burst
 * once. checkNow compares each affected file's Stamp with m_known and sends the document to
 * deleted, acceptOwnWrite or the Reload / Keep / Compare question. m_base holds the version the
 * text stands on; the save guard compares the file against it before a save. m_asking keeps checks
 * from running while a question is open.
 */
#include "recovery/ui/disk_watch.h"

#include "compare/ui/compare_form.h"
#include "hex/ui/hex_edit.h"
#include "platform/editor/editor.h"
#include "platform/files/own_writes.h"
#include "platform/files/regular_file.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "platform/text/text_codec.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace cm {

const QString DiskWatch::kSection = QStringLiteral("Recovery");
const QString DiskWatch::kReloadKey = QStringLiteral("ReloadUnmodifiedWithoutAsking");
const QString DiskWatch::kNoteSource = QStringLiteral("DiskWatch");

DiskWatch::DiskWatch(FeatureHost& host, QObject* parent) : QObject(parent), m_host(host) {
    // Each watcher event restarts the single-shot timer, so checkNow runs 300 ms after the last
    // event of a burst.
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &DiskWatch::checkNow);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        m_pending.insert(path);
        m_settle.start();
    });
    connect(&host, &FeatureHost::documentLoaded, this, &DiskWatch::track);
    connect(&host, &FeatureHost::documentSaved, this, &DiskWatch::track);
    connect(&host, &FeatureHost::documentClosing, this, &DiskWatch::untrack);
    // The host consults this guard before saving; a false result stops the save.
    host.addSaveGuard(
        [this](DocumentWindow* document, const QString& target) { return mayOverwrite(document, target); });
}

DiskWatch::Stamp DiskWatch::stampOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st, own;
    // stat follows links and must find a regular file, while lstat only tells whether the name
    // itself is a link. Any failure gives the default Stamp, whose size of -1 callers read as
    // gone.
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || ::lstat(name.constData(), &own) != 0)
        return {};
    Stamp stamp;
    stamp.size = qint64(st.st_size);
    // For example, 5 s and 250000000 ns give 5250 ms.
    stamp.mtimeMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.link = S_ISLNK(own.st_mode);
    return stamp;
}

void DiskWatch::track(DocumentWindow* document) {
    if (document->isUntitled())
        return untrack(document);
    if (m_gone.contains(document))
        document->setNote(kNoteSource, {}); // saved: the file is there again
    // A save under a new name leaves the old file unwatched.
    untrack(document);
    // After a load or save, the file last seen and the version the text stands on are the same
    // stamp.
    m_known.insert(document, stampOf(document->fileName()));
    m_base.insert(document, m_known.value(document));
    // Several documents may show one file, so the path is watched only once.
    if (!m_watcher.files().contains(document->fileName()))
        m_watcher.addPath(document->fileName());
}

void DiskWatch::untrack(DocumentWindow* document) {
    m_base.remove(document);
    m_gone.remove(document);
    // A document that was not tracked leaves the watch untouched.
    if (!m_known.remove(document))
        return;
    const QString path = document->fileName();
    // The watch stays while any other tracked document still shows this file.
    for (auto it = m_known.cbegin(); it != m_known.cend(); ++it)
        if (it.key()->fileName() == path)
            return;
    m_watcher.removePath(path);
}

void DiskWatch::checkNow() {
    // While a question is open, the pending paths are kept and the check runs again after another
    // settle interval.
    if (m_asking)
        return m_settle.start(); // after the open question
    // Taking and clearing the set lets events that arrive during the handling below collect for
    // the next round.
    const QSet<QString> paths = std::exchange(m_pending, {});
    for (const QString& path : paths) {
        // A program that writes a new file and renames it over the old one
        // ends the watch on the old file: watch the new one.
        if (QFileInfo(path).isFile() && !m_watcher.files().contains(path))
            m_watcher.addPath(path);
    }
    // A copy of the keys, each rechecked below, because reloading or asking can track or untrack
    // documents meanwhile.
    const QList<DocumentWindow*> documents = m_known.keys();
    for (DocumentWindow* document : documents) {
        if (!m_known.contains(document) || !paths.contains(document->fileName()))
            continue;
        const Stamp now = stampOf(document->fileName());
        // Same stamp: our own save.
        if (now == m_known.value(document))
            continue;
        // Stored before reacting, so a later event for the same change finds an equal stamp.
        m_known.insert(document, now);
        if (now.size < 0)
            deleted(document);
        else if (!acceptOwnWrite(document))
            changed(document);
    }
}

bool DiskWatch::acceptOwnWrite(DocumentWindow* document) {
    // Only an unmodified text view can simply follow the file; any other is
    // asked, as the file no longer matches what the user sees.
    const QString path = document->fileName();
    // Qualifies only when the path is marked as the program's own write and the document is an
    // unmodified text view.
    if (!isOwnWrite(path) || document->isModified() || document->isHexView())
        return false;
    QByteArray bytes;
    if (readRegularFile(path, &bytes) != ReadStatus::Ok)
        return false;
    TextFormat format;
    // The writer (Replace In Files) usually shows the new text already.
    if (decodeText(bytes, &format) == document->editor()->utf8Bytes()) {
        m_base.insert(document, m_known.value(document));
        return true;
    }
    return m_host.reloadDocument(document);
}

void DiskWatch::deleted(DocumentWindow* document) {
    // Reported once, until a load or save tracks the document again.
    if (m_gone.contains(document))
        return;
    m_gone.insert(document);
    // Unsaved from now on: closing asks, and the recovery record keeps it.
    if (document->isHexView() && document->hexEdit())
        document->hexEdit()->setModified(true);
    else if (document->editor())
        document->editor()->setDocModified(true);
    document->setNote(kNoteSource, tr("deleted on disk"));
    document->refreshStatus();
    if (onDeleted)
        onDeleted(document);
    m_host.showHint(tr("%1 was deleted by another program; its text is kept here until you save or close it.")
                        .arg(document->fileName()));
}

void DiskWatch::changed(DocumentWindow* document) {
    const bool modified = document->isModified();
    // With the setting on, an unmodified document is reloaded without a question, and a failed
    // reload is not reported.
    if (!modified && m_host.settingsFile().readBool(kSection, kReloadKey, false)) {
        m_host.reloadDocument(document);
        return;
    }
    for (;;) {
        switch (askUser(document, modified)) {
        case Answer::Reload:
            if (!m_host.reloadDocument(document))
                m_host.reportUnexpectedError(tr("Cannot reload %1").arg(document->fileName()));
            return;
        case Answer::KeepMine:
            // Chosen over this version: saving over it needs no second question.
            if (m_base.contains(document))
                m_base.insert(document, stampOf(document->fileName()));
            return;
        // Compare keeps the loop going, so the question returns once the comparison closes.
        case Answer::Compare:
            compare(document);
            break; // and ask again
        }
    }
}

DiskWatch::Answer DiskWatch::askUser(DocumentWindow* document, bool modified) {
    // m_asking makes checkNow wait until this is answered. The ask hook, when set, replaces the
    // dialog.
    m_asking = true;
    Answer answer = Answer::KeepMine;
    if (ask) {
        answer = ask(document, modified);
    } else {
        QMessageBox box(QMessageBox::Question, tr("File Changed"),
                        modified ? tr("%1\n\nThis file has been changed by another program, and "
                                      "you have unsaved changes to it here.")
                                       .arg(document->fileName())
                                 : tr("%1\n\nThis file has been changed by another program. "
                                      "Reload it?")
                                       .arg(document->fileName()),
                        QMessageBox::NoButton, m_host.window());
        QPushButton* reload = box.addButton(tr("&Reload"), QMessageBox::AcceptRole);
        QPushButton* keep = box.addButton(modified ? tr("&Keep Mine") : tr("&Keep"), QMessageBox::RejectRole);
        QPushButton* compare = box.addButton(tr("&Compare"), QMessageBox::ActionRole);
        box.setDefaultButton(keep);
        box.exec();
        // Any outcome but Reload or Compare, closing the box included, counts as KeepMine, the
        // default button.
        answer = box.clickedButton() == reload    ? Answer::Reload
                 : box.clickedButton() == compare ? Answer::Compare
                                                  : Answer::KeepMine;
    }
    m_asking = false;
    return answer;
}

bool DiskWatch::mayOverwrite(DocumentWindow* document, const QString& target) {
    // Only the document's own file; "Save As" over another asks its own question.
    if (!m_base.contains(document) || target != document->fileName())
        return true;
    const Stamp now = stampOf(target);
    // A file that is gone, or is still the version the text stands on, is saved over without a
    // question.
    if (now.size < 0 || now == m_base.value(document))
        return true;
    for (;;) {
        switch (askOverwrite(document)) {
        case SaveAnswer::Overwrite:
            return true;
        case SaveAnswer::Cancel:
            return false;
        case SaveAnswer::Compare:
            compare(document);
            break; // and ask again
        }
    }
}

DiskWatch::SaveAnswer DiskWatch::askOverwrite(DocumentWindow* document) {
    // Asked even with confirmations off: either silent answer loses someone's text.
    if (askSave)
        return askSave(document);
    m_asking = true;
    QMessageBox box(QMessageBox::Warning, tr("File Changed"),
                    tr("%1\n\nThis file has been changed by another program since it was "
                       "loaded. Saving replaces those changes with your text.")
                        .arg(document->fileName()),
                    QMessageBox::NoButton, m_host.window());
    QPushButton* overwrite = box.addButton(tr("&Overwrite"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    QPushButton* compare = box.addButton(tr("&Compare"), QMessageBox::ActionRole);
    box.setDefaultButton(cancel);
    // Cancel is the default, and closing the box any other way cancels too.
    box.exec();
    m_asking = false;
    return box.clickedButton() == overwrite ? SaveAnswer::Overwrite
           : box.clickedButton() == compare ? SaveAnswer::Compare
                                            : SaveAnswer::Cancel;
}

void DiskWatch::compare(DocumentWindow* document) {
    // The document's text as it is here, beside the file as it is on disk.
    QTemporaryFile mine(QDir::tempPath() + QStringLiteral("/calamint-XXXXXX-") +
                        QFileInfo(document->fileName()).fileName());
    const QByteArray text = document->editor()->utf8Bytes();
    // The text must be fully written and flushed before the comparison reads it from disk.
    if (!mine.open() || mine.write(text) != text.size() || !mine.flush())
        return m_host.reportUnexpectedError(tr("Cannot write %1").arg(mine.fileName()));
    CompareForm form(m_host.window());
    // Side 0 is the text as it is here, side 1 the file on disk.
    form.LoadFile(0, mine.fileName());
    form.LoadFile(1, document->fileName());
    form.Compare();
    form.exec();
}

} // namespace cm
