#pragma once
// Never lose work: keeps a recovery record of every modified document,
// offers what a stopped instance left at start-up, and watches open files
// for changes by other programs.
#include "platform/shell/feature_module.h"
#include "recovery/core/recovery_candidate.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace cm {

class DiskWatch;
class DocumentJournal;
class DocumentWindow;
class FeatureHost;
class HexDocument;
class RecoveryForm;
namespace journal {
class OrphanRecords;
class RecordStore;
} // namespace journal

class RecoveryFeature : public FeatureModule {
    Q_OBJECT
public:
    // folder: the Recovery folder; empty for the one in the data folder.
    explicit RecoveryFeature(QString folder = {});
    ~RecoveryFeature() override;
    void install(FeatureHost& host) override;

    DocumentJournal* journalOf(DocumentWindow* document) const { return m_journals.value(document); }
    // Looks for records of stopped instances; shows the list when there are.
    void offerRecovery();
    RecoveryForm* recoveryForm() const;
    DiskWatch* diskWatch() const { return m_watch; }

    // The actions of the list, by row.
    DocumentWindow* recover(int row);
    void discard(int row);
    void compareWithDisk(int row);

private:
    void forget(int row);
    DocumentWindow* recoverHex(const journal::Candidate& c);
    static bool putRecoveredBytes(HexDocument& data, const journal::Candidate& c, QString* error);

    struct Offered {
        journal::Candidate candidate;
        journal::OrphanRecords* owner;
    };
    FeatureHost* m_host = nullptr;
    QString m_folder;
    std::unique_ptr<journal::RecordStore> m_store;
    QHash<DocumentWindow*, DocumentJournal*> m_journals;
    std::vector<std::unique_ptr<journal::OrphanRecords>> m_orphans;
    std::vector<Offered> m_offered;
    QPointer<RecoveryForm> m_form;
    DiskWatch* m_watch = nullptr;
    // Switches between the text and hex views announce nothing: looked for.
};

} // namespace cm
