// The line-preserving key-file editor and the Exec quoting of desktop entries.
#include "tools/core/desktop_ini.h"

#include <gtest/gtest.h>

namespace cm {
namespace {

TEST(DesktopIni, EditsLinesInPlaceAndUndoesAnAddedGroup) {
    const QByteArray text = "# mine\n[Default Applications]\ntext/x-pascal = a.desktop;b.desktop;\n\n[Other]\nk=v\n";
    DesktopIni ini = DesktopIni::fromText(text);
    // An unedited file reads back byte for byte, comment and blank line included.
    EXPECT_EQ(ini.toText(), text);
    EXPECT_EQ(ini.value("Default Applications", "text/x-pascal"), QString("a.desktop;b.desktop;"));
    // A key the group does not have gives a value that tests false.
    EXPECT_FALSE(ini.value("Default Applications", "text/plain"));
    ini.setValue("Default Applications", "text/x-pascal", "calamint.desktop;");
    ini.setValue("Default Applications", "text/plain", "calamint.desktop;");
    ini.setValue("Added Associations", "text/x-pascal", "calamint.desktop;");
    // The edited key loses the spaces around '=', the new key goes right after its group's last
    // key, ahead of the blank line, and the missing group is appended at the end.
    EXPECT_EQ(ini.toText(), QByteArray("# mine\n[Default Applications]\ntext/x-pascal=calamint.desktop;\n"
                                       "text/plain=calamint.desktop;\n\n[Other]\nk=v\n"
                                       "[Added Associations]\ntext/x-pascal=calamint.desktop;\n"));
    // Setting the old value back and removing the added key and group returns the original text;
    // removeGroupIfEmpty drops a header only when no key is left under it.
    ini.setValue("Default Applications", "text/x-pascal", "a.desktop;b.desktop;");
    ini.removeKey("Default Applications", "text/plain");
    ini.removeKey("Added Associations", "text/x-pascal");
    ini.removeGroupIfEmpty("Added Associations");
    ini.removeGroupIfEmpty("Other"); // not empty: stays
    EXPECT_EQ(ini.toText(), QByteArray("# mine\n[Default Applications]\ntext/x-pascal=a.desktop;b.desktop;\n\n"
                                       "[Other]\nk=v\n"));
}

TEST(DesktopIni, KeepsLineEndsAndAMissingFinalBreak) {
    // CRLF endings survive, and a file without a final break is written back without one.
    EXPECT_EQ(DesktopIni::fromText("[A]\r\nk=v\r\n").toText(), QByteArray("[A]\r\nk=v\r\n"));
    EXPECT_EQ(DesktopIni::fromText("[A]\nk=v").toText(), QByteArray("[A]\nk=v"));
    // An empty file gets the group header and the key, each ending with LF.
    DesktopIni fresh = DesktopIni::fromText({});
    fresh.setValue("Default Applications", "text/plain", "calamint.desktop;");
    EXPECT_EQ(fresh.toText(), QByteArray("[Default Applications]\ntext/plain=calamint.desktop;\n"));
}

TEST(DesktopExec, QuotesEscapesAndReadsBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/calamint", "/usr/bin/calamint"},
        {"/opt/a b/100%/calamint", "\"/opt/a b/100%%/calamint\""},
        {"/opt/x\"y/$HOME/c", "\"/opt/x\\\\\"y/\\\\$HOME/c\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        // Control characters as the string value's escapes: the value stays one line.
        {"/opt/a\nExec=x\r\tb/c", "\"/opt/a\\nExec=x\\r\\tb/c\""},
    };
    // A program is quoted only when it needs it, and read back from an Exec line with a trailing
    // field code. '%' is doubled, while a quote, a dollar sign and a backslash are escaped twice,
    // once for the quoted argument and once for the string value; one backslash thus becomes four.
    for (const auto& [program, exec] : cases) {
        SCOPED_TRACE(program);
        EXPECT_EQ(desktopExecProgram(QString::fromUtf8(program)), QString::fromUtf8(exec));
        EXPECT_EQ(programOfDesktopExec(QString::fromUtf8(exec) + " %f"), QString::fromUtf8(program));
    }
    // An Exec with no closing quote yields an empty program.
    EXPECT_EQ(programOfDesktopExec("\"/unterminated"), QString());
}

} // namespace
} // namespace cm
