/*
 * Checks that help topics have pages. topicsInTheCode collects topic names from the source tree
 * and from the preferences pages, and the first test requires a page for each one in the resources
 * folder. The second test builds a temporary folder to pin down how helpPageFor matches a topic to
 * a page and falls back to the contents page.
 */
#include "platform/desktop/help_pages.h"
#include "preferences/core/preferences_options.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace cm;

namespace {
// CM_SOURCE_DIR is a string literal macro given at build time, joined to the path by literal
// concatenation.
const QString kPages = QStringLiteral(CM_SOURCE_DIR "/resources/help");

// Every topic name the program's code hands to the help.
QSet<QString> topicsInTheCode() {
    QSet<QString> topics;
    // Captures the first string literal passed to helpRequested, showHelpTopic or helpPage, with
    // or without QStringLiteral around it. A topic passed through a variable is not found this
    // way, which is why the preferences topics are added by page number below.
    const QRegularExpression use(
        QStringLiteral(R"re((?:helpRequested|showHelpTopic|helpPage)\(\s*(?:QStringLiteral\()?"([^"]+)")re"));
    QDirIterator it(QStringLiteral(CM_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Files that cannot be opened are skipped without failing the test.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = use.globalMatch(text); m.hasNext();)
            topics.insert(m.next().captured(1));
    }
    for (int page = 0; page < kPreferencesPageCount; ++page)
        topics.insert(preferencesHelpTopic(page));
    return topics;
}
} // namespace

TEST(HelpPagesTest, EveryTopicTheProgramLinksToHasItsOwnPage) {
    const QSet<QString> topics = topicsInTheCode();
    // The Help menu, the dialogs and the preferences' fourteen pages at least.
    for (const char* known : {"index", "keywords", "howtouse", "welcometopic", "CompareFilesdialog", "Menusandtoolbars",
                              "AutoCorrect", "FileAssociations"})
        EXPECT_TRUE(topics.contains(QString::fromLatin1(known))) << known;
    for (const QString& topic : topics)
        EXPECT_TRUE(hasHelpPage(kPages, topic)) << "no page for " << topic.toStdString();
}

TEST(HelpPagesTest, TopicsMapToPagesWithoutRegardToCaseAndFallBackToTheContents) {
    QTemporaryDir dir;
    // The files are created empty; notes.txt is there to show that a non-HTML file is never
    // matched.
    for (const char* name : {"index.html", "CompareFilesdialog.html", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString folder = dir.path();
    EXPECT_EQ(helpPageFor(folder, "comparefilesDIALOG"), dir.filePath("CompareFilesdialog.html"));
    EXPECT_EQ(helpPageFor(folder, "Unknown"), dir.filePath("index.html"));
    EXPECT_EQ(helpPageFor(folder, ""), dir.filePath("index.html"));
    EXPECT_EQ(helpPageFor(folder, "notes"), dir.filePath("index.html"));    // pages are HTML only
    EXPECT_EQ(helpPageFor(folder, "../index"), dir.filePath("index.html")); // no way out of the folder
    EXPECT_FALSE(hasHelpPage(folder, "Unknown"));
    QFile::remove(dir.filePath("index.html"));
    // Once index.html is gone there is nothing to fall back to, and the result is an empty string.
    EXPECT_EQ(helpPageFor(folder, "Unknown"), QString());
}
