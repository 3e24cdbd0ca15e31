/*
 * Tests that splitOpenList keeps the entries the isFile callback accepts, in their order, puts
 * every other non-empty entry into missing, and drops empty entries. missingFilesMessage lists at
 * most fifteen names under a heading and ends with a count of the rest.
 */
#include "app/core/open_list.h"

#include <gtest/gtest.h>
#include <QSet>

namespace cm {
namespace {

TEST(OpenList, DamagedListsGiveOneMessage) {
    const QSet<QString> files = {"/a.txt", "/b.txt"};
    const auto isFile = [&](const QString& p) { return files.contains(p); };
    QStringList garbage;
    for (int i = 0; i < 500; ++i)
        garbage << QStringLiteral("/no/such/%1").arg(i);
    garbage << "relative.txt" << QString("/bad\x01name") << QString(QChar::ReplacementCharacter) + "/x"
            << ""
            << "/b.txt"
            << "/a.txt";
    // Of 506 entries, two exist, one is empty and the remaining 503 are missing.
    const OpenList list = splitOpenList(garbage, isFile);
    EXPECT_EQ(list.open, (QStringList{"/b.txt", "/a.txt"}));
    EXPECT_EQ(list.missing.size(), 503); // empty lines are not files at all

    const QString message = missingFilesMessage(list.missing);
    EXPECT_EQ(message.count('\n'), 16); // the heading, 15 names, the count
    // 503 missing names minus the 15 shown leaves 488.
    EXPECT_TRUE(message.endsWith("... and 488 more"));
    EXPECT_EQ(missingFilesMessage({"/x"}), "These files do not exist and could not be opened:\n/x");
}

} // namespace
} // namespace cm
