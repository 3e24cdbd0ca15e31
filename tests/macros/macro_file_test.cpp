/*
 * Checks the binary macro file format. writeMacroEvents turns events into a count followed by one
 * record per event. readMacroEvents parses bytes back into events plus a complete flag, and
 * saveMacroFile and loadMacroFile carry the same bytes to and from disk. kEvents and its exact
 * encoding kBytes pin the format byte for byte. The other tests cut or corrupt that stream to
 * check that reading keeps whole records and stops at the first bad one.
 */
#include "macros/core/macro_file.h"
#include "platform/editor/editor_commands.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace cm;

namespace {

// Builds a byte array from small ints, so that fixtures can mix hex values and chars. Each value
// keeps only its low byte.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// One record of each class, an ANSI string and one that needs UTF-8.
const MacroEvents kEvents{
    MacroEvent::character(QStringLiteral("a")),      MacroEvent::basic(ec::LineBreak, 3),
    MacroEvent::position(ec::SetMarker0 + 3, 4, 12), MacroEvent::string(QStringLiteral("it's"), 2),
    MacroEvent::string(QStringLiteral("caf\u00e9")), MacroEvent::string(QStringLiteral("\u65e5")),
};

const QByteArray kBytes = bytes({
    0x06, 0x00, 0x00, 0x00,                                           // six events
    0xFF, 0x01, 'a',  0x01,                                           // ecChar 'a'
    0xFD, 0x01, 0x03,                                                 // ecLineBreak x3
    0x62, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, // ecSetMarker3 (4, 12)
    0x76, 0x02, 0x05, 0x00, 0x00, 0x00, 'i',  't',  '\'', 's',  0x00, 0x02,
    0x76, 0x02, 0x05, 0x00, 0x00, 0x00, 'c',  'a',  'f',  0xE9, 0x00, 0x01, // ANSI
    0x76, 0x02, 0x04, 0x00, 0x00, 0x00, 0xE6, 0x97, 0xA5, 0x00, 0x01,       // UTF-8
});

} // namespace

TEST(MacroFile, WritesAndReadsTheExactBytes) {
    // Comparing hex dumps rather than raw arrays makes a failure show which byte differs.
    EXPECT_EQ(writeMacroEvents(kEvents).toHex(' '), kBytes.toHex(' '));
    const MacroReadResult read = readMacroEvents(kBytes);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.events, kEvents);
}

TEST(MacroFile, AnsiCharacterAndAmbiguousAnsiString) {
    // 0x80 is the euro sign in ANSI; "Ã©" in ANSI would read back as UTF-8 "é", so it goes as UTF-8.
    const MacroEvents events{MacroEvent::character(QStringLiteral("\u20ac")),
                             MacroEvent::string(QStringLiteral("\u00c3\u00a9"))};
    const QByteArray data = writeMacroEvents(events);
    EXPECT_EQ(data.mid(4, 4), bytes({0xFF, 0x01, 0x80, 0x01}));
    EXPECT_EQ(data.mid(14, 4), bytes({0xC3, 0x83, 0xC2, 0xA9}));
    // Both events must read back unchanged, even though one is stored as an ANSI byte and the
    // other as UTF-8.
    EXPECT_EQ(readMacroEvents(data).events, events);
}

TEST(MacroFile, EveryTruncationKeepsTheWholeRecordsBeforeIt) {
    // Ending between records is the end of the file; inside one, a cut record.
    QList<qsizetype> boundaries{0};
    // boundaries gathers the encoded size of every prefix of kEvents, from the empty list up to
    // the full stream. A cut counts as complete only at these sizes. The 0 at the front covers
    // input that has no bytes at all.
    for (qsizetype k = 0; k <= kEvents.size(); ++k)
        boundaries << writeMacroEvents(kEvents.mid(0, k)).size();
    // Every prefix shorter than the full stream is read. The events returned must equal the start
    // of kEvents, so a cut never yields a garbled or partial event.
    for (qsizetype n = 0; n < kBytes.size(); ++n) {
        const MacroReadResult read = readMacroEvents(kBytes.left(n));
        ASSERT_LE(read.events.size(), kEvents.size());
        EXPECT_EQ(read.events, kEvents.mid(0, read.events.size())) << n;
        EXPECT_EQ(read.complete, boundaries.contains(n)) << n;
    }
}

TEST(MacroFile, BadCountsAndLengthsStopAtTheBadRecord) {
    // twoChars holds two whole character records. Each case puts a count in front and may append a
    // bad string record; events is how many records must survive the read.
    const QByteArray twoChars = bytes({0xFF, 0x01, 'x', 0x01, 0xFF, 0x01, 'y', 0x02});
    struct Case {
        const char* what;
        QByteArray data;
        int events;
    } cases[] = {
        {"negative count", bytes({0xFF, 0xFF, 0xFF, 0xFF}) + twoChars, 0},
        {"count beyond the records", bytes({0x10, 0x00, 0x00, 0x00}) + twoChars, 2},
        {"count below the records", bytes({0x01, 0x00, 0x00, 0x00}) + twoChars, 1},
        {"huge string length",
         bytes({0x03, 0, 0, 0}) + twoChars + bytes({0x76, 0x02, 0xFF, 0xFF, 0xFF, 0x7F, 'z', 0, 1}), 2},
        {"negative string length",
         bytes({0x03, 0, 0, 0}) + twoChars + bytes({0x76, 0x02, 0xF0, 0xFF, 0xFF, 0xFF, 'z', 0, 1}), 2},
        {"zero string length", bytes({0x03, 0, 0, 0}) + twoChars + bytes({0x76, 0x02, 0, 0, 0, 0, 1}), 2},
    };
    for (const Case& c : cases) {
        const MacroReadResult read = readMacroEvents(c.data);
        EXPECT_EQ(read.events.size(), c.events) << c.what;
        // When any records survive, the first one must be the x character. This shows that reading
        // starts at the first record even when the count or a later record is bad.
        if (c.events > 0) {
            EXPECT_EQ(read.events[0], MacroEvent::character(QStringLiteral("x"))) << c.what;
        }
    }
}

TEST(MacroFile, SavesAndLoadsThroughTheDisk) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.clm"));
    ASSERT_TRUE(saveMacroFile(path, kEvents));
    MacroEvents loaded;
    ASSERT_TRUE(loadMacroFile(path, &loaded));
    EXPECT_EQ(loaded, kEvents);
    QString error;
    // Loading a missing file fails and fills the optional error text.
    EXPECT_FALSE(loadMacroFile(dir.filePath(QStringLiteral("missing.clm")), &loaded, &error));
    EXPECT_FALSE(error.isEmpty());
}
