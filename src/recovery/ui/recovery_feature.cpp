/*
 * Connects crash recovery to the host. install opens the record store, gives each new document a
 * DocumentJournal, routes load, save, view switch, file deletion and close events to it, and then
 * schedules offerRecovery. offerRecovery claims records left by earlier runs, keeps those that
 * inspectRecord accepts in m_offered, and shows them in a RecoveryForm whose rows match m_offered
 * one to one. Recover, Discard and compare each act on a row index; forget discards a record and
 * removes its row from both lists, so the two stay aligned.
 */
#include "recovery/ui/recovery_feature.h"

#include "compare/ui/compare_form.h"
#include "hex/ui/hex_edit.h"
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "recovery/core/hex_replay.h"
#include "recovery/core/record_store.h"
#include "recovery/ui/disk_watch.h"
#include "recovery/ui/document_journal.h"
#include "recovery/ui/recovery_dialog.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QTimer>

namespace cm {

RecoveryFeature::RecoveryFeature(QString folder) : m_folder(std::move(folder)) {}

RecoveryFeature::~RecoveryFeature() {
    delete m_form;
}

RecoveryForm* RecoveryFeature::recoveryForm() const {
    return m_form;
}

void RecoveryFeature::install(FeatureHost& host) {
    m_host = &host;
    // An empty folder given at construction means the default place under the data folder.
    if (m_folder.isEmpty())
        m_folder = dataFolder() + QStringLiteral("/Recovery");
    m_store = std::make_unique<journal::RecordStore>(m_folder);
    QString error;
    const bool opened = m_store->open(&error);
    if (!opened) {
        // Editing goes on; each document's journal tries the folder again
        // when it has something to keep, and its tab says while it cannot.
        host.reportUnexpectedError(tr("Recovery records cannot be kept: %1").arg(error));
        host.showHint(tr("Crash recovery cannot write its records (%1): unsaved text is not protected.").arg(error));
    }
    m_watch = new DiskWatch(host, this);
    m_watch->onDeleted = [this](DocumentWindow* d) {
        // The text now exists only here: into a record at once.
        if (DocumentJournal* j = m_journals.value(d))
            j->snapshotNow();
    };

    connect(&host, &FeatureHost::documentCreated, this, [this](DocumentWindow* d) {
        if (m_journals.contains(d))
            return;
        auto* journal = new DocumentJournal(d, *m_store, this);
        m_journals.insert(d, journal);
        connect(journal, &DocumentJournal::protectionChanged, this,
                [this](DocumentWindow* document, bool isProtected, const QString& reason) {
                    const QString name = document->fileName();
                    m_host->showHint(isProtected ? tr("Crash recovery is keeping %1 again.").arg(name)
                                                 : tr("Crash recovery cannot write (%1): %2 is not protected; "
                                                      "it tries again every few seconds.")
                                                       .arg(reason, name));
                });
    });
    connect(&host, &FeatureHost::viewSwitched, this, [this](DocumentWindow* d) {
        if (DocumentJournal* j = m_journals.value(d))
            j->checkView();
    });
    // Load and save both make the document match its file, so both drop its record the same way.
    auto rebase = [this](DocumentWindow* d) {
        if (DocumentJournal* j = m_journals.value(d))
            j->rebase();
    };
    connect(&host, &FeatureHost::documentLoaded, this, rebase);
    connect(&host, &FeatureHost::documentSaved, this, rebase);
    connect(&host, &FeatureHost::documentClosing, this, [this](DocumentWindow* d) {
        // The close was agreed: saved, or the user chose not to.
        if (DocumentJournal* j = m_journals.take(d)) {
            j->discard();
            // take has already removed the journal from the map, so no other handler reaches it;
            // deleteLater frees it once the current signal has finished.
            j->deleteLater();
        }
    });
    // The offer is made only when a store is open, and it is deferred to the event loop, so it
    // comes after install returns.
    if (opened)
        QTimer::singleShot(0, this, &RecoveryFeature::offerRecovery);
}

void RecoveryFeature::offerRecovery() {
    // A form already showing means the orphans were claimed before; without an open store there is
    // nothing to claim.
    if (!m_store || !m_store->isOpen() || m_form)
        return;
    for (auto& orphans : m_store->claimOrphans()) {
        for (const QString& record : orphans->records()) {
            if (auto candidate = journal::inspectRecord(record))
                m_offered.push_back({std::move(*candidate), orphans.get()});
            else
                orphans->discard(record); // nothing in it to recover
        }
        orphans->release();
        // The orphan groups are kept because each Offered refers to its group by raw pointer, and
        // that pointer must stay valid while the row exists.
        m_orphans.push_back(std::move(orphans));
    }
    if (m_offered.empty())
        return;
    // The form gets copies of the candidates in m_offered's order, which is what lets a form row
    // number index m_offered.
    std::vector<journal::Candidate> list;
    for (const Offered& o : m_offered)
        list.push_back(o.candidate);
    m_form = new RecoveryForm(m_host->window());
    m_form->setAttribute(Qt::WA_DeleteOnClose);
    m_form->setCandidates(list);
    connect(m_form, &RecoveryForm::recoverClicked, this, [this](int row) { recover(row); });
    connect(m_form, &RecoveryForm::discardClicked, this, &RecoveryFeature::discard);
    connect(m_form, &RecoveryForm::compareClicked, this, &RecoveryFeature::compareWithDisk);
    m_form->show();
}

// Callers check row against m_offered first; the form's row is erased at the same index, so both
// stay aligned, and the form closes once it is empty.
void RecoveryFeature::forget(int row) {
    Offered& o = m_offered[size_t(row)];
    o.owner->discard(o.candidate.recordPath);
    o.owner->release();
    m_offered.erase(m_offered.begin() + row);
    if (m_form) {
        m_form->removeRow(row);
        if (m_form->rowCount() == 0)
            m_form->close();
    }
}

DocumentWindow* RecoveryFeature::recover(int row) {
    if (row < 0 || row >= int(m_offered.size()))
        return nullptr;
    const journal::Candidate& c = m_offered[size_t(row)].candidate;
    // A hex record is forgotten only when its recovery worked, so a refused one stays in the list
    // to be tried again or discarded.
    if (c.record.header.hex) {
        DocumentWindow* doc = recoverHex(c);
        if (doc)
            forget(row);
        return doc;
    }
    const QString& path = c.record.header.base.path;
    DocumentWindow* doc = nullptr;
    // A record whose base file still exists is replayed onto that file. One with no file, or with
    // a snapshot, goes into a new document. A titled record whose file is missing and which has no
    // snapshot cannot be rebuilt, so doc stays null.
    if (!path.isEmpty() && c.base != journal::BaseState::Missing)
        doc = m_host->openFile(path);
    else if (path.isEmpty() || c.record.hasSnapshot)
        doc = m_host->newDocument();
    if (!doc) {
        QMessageBox::warning(m_host->window(), tr("Recover Unsaved Text"),
                             tr("The text of %1 cannot be recovered: %2")
                                 .arg(path.isEmpty() ? c.record.header.title : path, journal::describeBase(c)));
        return nullptr;
    }
    Editor* editor = doc->editor();
    // Applying the record to a copy of the loaded text counts how many of its operations fit; only
    // that many are replayed into the editor, as undoable edits.
    QByteArray text = editor->utf8Bytes();
    journal::ChangedLines lines;
    journal::applyRecord(c.record, text, &lines);
    DocumentJournal::replay(*editor, c.record, lines.appliedOps);
    // Recovered text is never taken for the saved one, even where the edits
    // cancel out.
    editor->setDocModified(true);
    doc->refreshStatus();
    forget(row);
    return doc;
}

DocumentWindow* RecoveryFeature::recoverHex(const journal::Candidate& c) {
    const QString& path = c.record.header.base.path;
    const QString name = path.isEmpty() ? c.record.header.title : path;
    auto refuse = [&](const QString& why) {
        QMessageBox::warning(m_host->window(), tr("Recover Unsaved Text"),
                             tr("The data of %1 cannot be recovered: %2").arg(name, why));
        return nullptr;
    };
    // As in the text case, the file is opened when its base still exists; otherwise the record
    // needs its own snapshot.
    const bool onFile = !path.isEmpty() && c.base != journal::BaseState::Missing;
    if (!onFile && !c.record.hasSnapshot)
        return refuse(journal::describeBase(c));
    DocumentWindow* doc = onFile ? m_host->openFile(path) : m_host->newDocument();
    if (!doc)
        return refuse(tr("it cannot be opened."));
    // The bytes go in through the hex view, so the document switches to it, and its journal learns
    // of the switch before any edit arrives.
    if (!doc->isHexView() || !doc->hexEdit())
        doc->showView(true);
    HexEdit* hex = doc->hexEdit();
    if (!hex)
        return refuse(tr("there is no hex view."));
    if (DocumentJournal* j = m_journals.value(doc))
        j->checkView();
    HexDocument* data = hex->document();
    // The recovered edits go in whatever the view's own settings forbid.
    const bool noSizeChange = data->NoSizeChange(), readOnly = data->ReadOnlyView();
    data->setNoSizeChange(false);
    data->setReadOnlyView(false);
    QString error;
    // The whole result is built in memory when recovered text is at hand, the record holds a
    // snapshot, or the loaded data is at most kMaxHexInMemory; a titled record without a snapshot
    // on larger data is replayed edit by edit instead.
    const bool ok = c.text || c.record.hasSnapshot || data->DataSize() <= journal::kMaxHexInMemory
                        ? putRecoveredBytes(*data, c, &error)
                        // Too big to hold in memory: edit by edit into the loaded file.
                        : journal::replayHexRecord(*data, c.record, path, &error);
    data->setNoSizeChange(noSizeChange);
    data->setReadOnlyView(readOnly);
    if (!ok)
        return refuse(error);
    // Recovered data is never taken for the saved one.
    data->setModified(true);
    doc->refreshStatus();
    return doc;
}

bool RecoveryFeature::putRecoveredBytes(HexDocument& data, const journal::Candidate& c, QString* error) {
    QByteArray bytes;
    // The target bytes come from one of three sources, in this order: the recovered text; the
    // record applied to an empty buffer when it holds a snapshot; or the record applied to the
    // file's current bytes.
    if (c.text) {
        bytes = *c.text;
    } else if (c.record.hasSnapshot) {
        journal::applyRecord(c.record, bytes);
    } else {
        // The file as it is now: the note says when it changed since.
        if (!data.AsText(&bytes, error))
            return false;
        journal::applyRecord(c.record, bytes);
    }
    QByteArray current;
    if (!data.AsText(&current, error))
        return false;
    // Only the bytes that differ are replaced, as one step the user can undo.
    const qsizetype shorter = qMin(current.size(), bytes.size());
    qsizetype head = 0, tail = 0;
    while (head < shorter && current[head] == bytes[head])
        ++head;
    // tail stops at shorter - head, so prefix and suffix never overlap. For example, current "ab"
    // and bytes "aXb" give head 1, tail 1, oldLength 0 and with "X", which is an insert at 1.
    while (tail < shorter - head && current[current.size() - 1 - tail] == bytes[bytes.size() - 1 - tail])
        ++tail;
    const qint64 oldLength = current.size() - head - tail;
    const QByteArray with = bytes.mid(head, bytes.size() - head - tail);
    bool ok = true;
    // For example, "abcdef" to "abXYef" gives head 2, tail 2, oldLength 2 and with "XY", so bytes
    // 2 to 3 are replaced, since the selection end is inclusive; an empty with deletes them
    // instead.
    if (oldLength > 0) {
        ok = data.setSelStart(head) && data.setSelEnd(head + oldLength - 1) &&
             (with.isEmpty() ? data.DeleteSelection() : data.ReplaceSelection(with));
    } else if (!with.isEmpty()) {
        ok = data.InsertBuffer(with, head);
    }
    if (!ok) {
        if (error)
            *error = data.lastError();
        return false;
    }
    // The caret goes to the first changed byte, kept inside the data; empty data has no place for
    // it.
    if (data.DataSize() > 0)
        data.moveCaret(qMin<qint64>(head, data.DataSize() - 1), 0, false, false);
    return true;
}

void RecoveryFeature::discard(int row) {
    // Out-of-range rows, -1 included, do nothing.
    if (row >= 0 && row < int(m_offered.size()))
        forget(row);
}

void RecoveryFeature::compareWithDisk(int row) {
    if (row < 0 || row >= int(m_offered.size()))
        return;
    const journal::Candidate& c = m_offered[size_t(row)].candidate;
    // Only rows that have a base path and are not hex data have the button enabled, so the base
    // path names the disk side.
    const QByteArray text = journal::recoveredText(c);
    // The recovered side lives in the user-only folder for as long as the window shows.
    QTemporaryFile recovered(m_folder + QStringLiteral("/compare-XXXXXX-") +
                             QFileInfo(c.record.header.base.path).fileName());
    // A short write or a failed flush is refused, since the compare window reads the file from
    // disk by its name.
    if (!recovered.open() || recovered.write(text) != text.size() || !recovered.flush()) {
        m_host->reportUnexpectedError(tr("Cannot write %1").arg(recovered.fileName()));
        return;
    }
    // CompareForm is built on the stack and shown with exec, which returns only when the user
    // closes it.
    CompareForm form(m_host->window());
    form.LoadFile(0, recovered.fileName());
    form.LoadFile(1, c.record.header.base.path);
    form.Compare();
    form.exec();
}

} // namespace cm
