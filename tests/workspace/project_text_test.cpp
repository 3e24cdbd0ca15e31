/*
 * Tests ProjectText, the line-list model under Project: recognising section headers, reading list
 * sections and key values, setting a value in [Project], rewriting or extending list sections,
 * loading and saving files, and checking group names.
 */
#include "workspace/core/project_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace cm;

TEST(ProjectText, HeadersSectionsAndValues) {
    // A header needs '[' as its first character, ']' as its last and at least one character
    // between; inner spaces are allowed.
    for (const char* line : {"[Files]", "[a]", "[ x ]"})
        EXPECT_TRUE(ProjectText::isSectionHeader(QString::fromLatin1(line))) << line;
    // An empty name, a leading space or a missing bracket each fail.
    for (const char* line : {"[]", " [Files]", "[Files", "x]", ""})
        EXPECT_FALSE(ProjectText::isSectionHeader(QString::fromLatin1(line))) << line;

    // Two sections are named Files here ("[files]" and "[Files]"); only the first is read, so "/c"
    // is absent and the blank line is skipped, giving "/a" and "/b".
    const ProjectText text({"intro", "[files]", "/a", "", "/b", "[Project]", "Other=1", "directory= /d = x ",
                            "Directory=second", "[Files]", "/c"});
    EXPECT_EQ(text.readListSection(QStringLiteral("Files")), (QStringList{"/a", "/b"}));
    // Section and key match ignoring case; the value is all text after the first '=', untrimmed,
    // and the first matching key wins over "Directory=second".
    EXPECT_EQ(text.readValue(QStringLiteral("PROJECT"), QStringLiteral("Directory")), QStringLiteral(" /d = x "));
    // An absent key gives an empty QString.
    EXPECT_EQ(text.readValue(QStringLiteral("Project"), QStringLiteral("Missing")), QString());
    EXPECT_TRUE(text.readListSection(QStringLiteral("Opened")).isEmpty());
}

TEST(ProjectText, SetProjectValue) {
    // Each case sets Directory to "/new": a missing [Project] is appended with the key, a header
    // on the last line gets the key after it, an existing key keeps its spelling with its whole
    // value replaced, and a section lacking the key gets it just before the next header.
    const struct {
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"[Files]", "/a"}, {"[Files]", "/a", "[Project]", "Directory=/new"}},
        // Header on the last line: the key alone.
        {{"[Files]", "[Project]"}, {"[Files]", "[Project]", "Directory=/new"}},
        // The stored spelling of the key stays; only the text after "=" changes.
        {{"[Project]", "junk", "DIRECTORY=/old=1", "[Files]"}, {"[Project]", "junk", "DIRECTORY=/new", "[Files]"}},
        {{"[Project]", "Other=x", "[Files]", "/a"}, {"[Project]", "Other=x", "Directory=/new", "[Files]", "/a"}},
    };
    for (const auto& c : cases) {
        ProjectText text(c.before);
        text.setProjectValue(QStringLiteral("Directory"), QStringLiteral("/new"));
        // The failure message joins the input lines with '|' to show which case broke.
        EXPECT_EQ(text.lines(), c.after) << c.before.join(QLatin1Char('|')).toStdString();
    }
}

TEST(ProjectText, RewrittenSectionsMoveToTheEnd) {
    ProjectText text({"; comment", "[Files]", "/a", "", "/b", "[Groups]", "g", "[g]", "/x"});
    // Rewriting a section with its own content still moves it to the end and drops its blank line.
    text.rewriteListSection(QStringLiteral("Files"), text.readListSection(QStringLiteral("Files")));
    // The third argument true writes the header even for an empty list, so a bare [Opened] is
    // appended.
    text.rewriteListSection(QStringLiteral("Opened"), {}, true);
    EXPECT_EQ(text.lines(),
              (QStringList{"; comment", "[Groups]", "g", "[g]", "/x", "[Files]", "/a", "/b", "[Opened]"}));
    // An empty list without that flag removes the section; "files" finds [Files] regardless of
    // case.
    text.rewriteListSection(QStringLiteral("files"), {});
    EXPECT_EQ(text.lines(), (QStringList{"; comment", "[Groups]", "g", "[g]", "/x", "[Opened]"}));

    // Into an existing section only what it lacks goes, before the next header.
    text.writeListSection(QStringLiteral("g"), {"/X", "/y"});
    EXPECT_EQ(text.lines(), (QStringList{"; comment", "[Groups]", "g", "[g]", "/x", "/y", "[Opened]"}));
}

TEST(ProjectText, FileRoundTripReadsAnyLineEndAndWritesCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.prj"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixes CRLF, LF and a lone CR, and leaves the last line unterminated.
    f.write("[Files]\r\n/a\n/b\r[Opened]");
    f.close();
    QStringList lines;
    ASSERT_TRUE(ProjectText::load(path, &lines));
    EXPECT_EQ(lines, (QStringList{"[Files]", "/a", "/b", "[Opened]"}));
    ASSERT_TRUE(ProjectText::save(path, lines));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every line is written with CRLF, the last one included.
    EXPECT_EQ(f.readAll(), QByteArray("[Files]\r\n/a\r\n/b\r\n[Opened]\r\n"));
    // load returns false for a missing file.
    EXPECT_FALSE(ProjectText::load(dir.filePath(QStringLiteral("none.prj")), &lines));
}

TEST(ProjectText, GroupNames) {
    const QStringList groups{"Tools"};
    // Reserved names are rejected in any case, and so is a name equal to an existing group
    // ignoring case ("tools" against "Tools").
    for (const char* bad : {"opened", "FILES", "Project", "groups", "tools"})
        EXPECT_FALSE(isValidGroupName(QString::fromLatin1(bad), groups)) << bad;
    EXPECT_TRUE(isValidGroupName(QStringLiteral("Docs"), groups));
}
