// Nothing happening means no work: open, unmodified documents post no
// events once their files are identified (the hash watcher once re-armed
// itself forever, one loop per document).
#include "recovery/core/record_store.h"
#include "recovery/recovery_host.h"
#include "recovery/ui/document_journal.h"
#include "recovery/ui/recovery_feature.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace cm;
using namespace cm::test;

namespace {

// Counts the events the program's thread delivers, by type.
class EventCounter : public QObject {
public:
    EventCounter() { qApp->installEventFilter(this); }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    int futureCallOuts = 0;
    int timers = 0;
    int total = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        ++total;
        if (event->type() == QEvent::FutureCallOut)
            ++futureCallOuts;
        else if (event->type() == QEvent::Timer)
            ++timers;
        return false;
    }
};

TEST(RecoveryIdle, OpenDocumentsPostNothingOnceIdentified) {
    QTemporaryDir dir;
    RecoveryHost host(dir.filePath("Calamint.ini"));
    RecoveryFeature feature(dir.filePath("Recovery"));
    feature.install(host);
    QList<DocumentWindow*> docs;
    for (int i = 0; i < 5; ++i) {
        const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(i));
        ASSERT_TRUE(writeBytes(path, QByteArray("line\n").repeated(100 + i)));
        docs << host.openFile(path);
        ASSERT_NE(docs.back(), nullptr);
    }
    // The hashes arrive from the worker threads.
    for (int i = 0; i < 100 && std::any_of(docs.begin(), docs.end(),
                                           [&](DocumentWindow* d) { return feature.journalOf(d)->hashPending(); });
         ++i)
        QTest::qWait(20);
    QTest::qWait(100);
    for (DocumentWindow* d : docs)
        EXPECT_FALSE(feature.journalOf(d)->base().hash.isEmpty());

    EventCounter events;
    QTest::qWait(1500);
    // The watcher loop posted thousands a second; idle leaves none.
    EXPECT_EQ(events.futureCallOuts, 0);
    // The once-a-second view check, at most.
    EXPECT_LE(events.timers, 4);
}

} // namespace
