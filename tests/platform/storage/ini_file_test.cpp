/*
 * Tests IniFile, which keeps a file's original text and line endings, changes only the lines it
 * writes, and matches section and key names without regard to case. Values are read as raw
 * strings, and the bool and int readers fall back to a default. save reports failure with a
 * message, and update applies one change to the file on disk.
 */
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using cm::IniFile;

TEST(IniFile, KeepsUnknownContentAndCaseOnRewrite) {
    const QByteArray text =
        "; hand-written comment\r\n"
        "[General]\r\n"
        "ReOpenLast=1\r\n"
        "Path=C:\\a b,c\\d \r\n"
        "Unknown=keep me\r\n"
        "\r\n"
        "[Software\\Calamint\\Highlighters\\Tcl/Tk]\r\n"
        "Foreground=255\r\n";
    IniFile ini = IniFile::fromText(text);
    EXPECT_EQ(ini.toText(), text); // untouched text round-trips byte for byte

    EXPECT_TRUE(ini.readBool("general", "REOPENLAST", false));
    // The trailing space is trimmed from the value, while backslashes, spaces inside it and commas
    // stay literal.
    EXPECT_EQ(ini.readString("GENERAL", "path"), "C:\\a b,c\\d"); // raw: no list, no escapes
    EXPECT_EQ(ini.readInt("software\\calamint\\highlighters\\tcl/tk", "foreground", 0), 255);

    ini.writeBool("GENERAL", "reopenlast", false); // existing key keeps its spelling
    ini.writeString("General", "NewKey", "v");
    ini.writeInt("Editor", "WrapLimit", 72);
    // New keys go at the end of their section, before its trailing blank line; a new section is
    // appended after a blank separator line and uses the file's CRLF ends.
    EXPECT_EQ(ini.toText(),
              "; hand-written comment\r\n"
              "[General]\r\n"
              "ReOpenLast=0\r\n"
              "Path=C:\\a b,c\\d \r\n"
              "Unknown=keep me\r\n"
              "NewKey=v\r\n"
              "\r\n"
              "[Software\\Calamint\\Highlighters\\Tcl/Tk]\r\n"
              "Foreground=255\r\n"
              "\r\n"
              "[Editor]\r\n"
              "WrapLimit=72\r\n");
}

TEST(IniFile, ValueRules) {
    IniFile ini = IniFile::fromText(
        "[S]\nB2=2\nB0=0\nBad=abc\nDup=first\nDup=second\n"
        "Color=4294967295\nEmpty=\n[s]\nDup=other section\n");
    EXPECT_TRUE(ini.readBool("S", "B2", false)); // any non-zero integer is true
    EXPECT_FALSE(ini.readBool("S", "B0", true));
    EXPECT_TRUE(ini.readBool("S", "Bad", true)); // unconvertible gives the default
    EXPECT_EQ(ini.readInt("S", "Bad", 7), 7);
    EXPECT_EQ(ini.readString("S", "Dup"), "first"); // first duplicate wins
    // 4294967295 is 2^32-1, which wraps to -1 as a 32-bit int.
    EXPECT_EQ(ini.readInt("S", "Color", 0), -1);    // full 32-bit colour values
    EXPECT_EQ(ini.readString("S", "Empty", "def"), "");
    EXPECT_EQ(ini.readString("S", "Missing", "def"), "def");
    EXPECT_EQ(ini.readString("Nope", "Dup", "def"), "def");
    // keys matches names without regard to case, lists only the first matching section, and keeps
    // duplicate keys in file order.
    EXPECT_EQ(ini.keys("s"), QStringList({"B2", "B0", "Bad", "Dup", "Dup", "Color", "Empty"}));
    // A file read with LF line ends is written back with LF.
    ini.writeString("S", "Dup", "changed");
    EXPECT_TRUE(ini.toText().startsWith("[S]\nB2=2\n"));
    ini.writeString("S", "Multi", "a\r\nb");
    // CR and LF are each replaced by a space, so a value can never split into two lines.
    EXPECT_EQ(ini.readString("S", "Multi"), "a  b"); // never injects lines
    ini.deleteKey("S", "B2");
    EXPECT_FALSE(ini.hasKey("S", "B2"));
    ini.eraseSection("S");
    // Erasing removes the first matching section and leaves the later [s].
    EXPECT_EQ(ini.readString("S", "Dup"), "other section"); // the duplicate section now answers
}

TEST(IniFile, SavesAtomicallyAndReportsFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Calamint.ini");
    {
        IniFile ini(path);
        EXPECT_TRUE(ini.sections().isEmpty());
        ini.writeBool("General", "ReOpenLast", true);
        // A file that does not exist starts empty, and save creates it.
        ASSERT_TRUE(ini.save());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "[General]\r\nReOpenLast=1\r\n");
    f.close();

    // Another writer's keys survive an update of ours.
    ASSERT_TRUE(IniFile::update(path, [](IniFile& ini) { ini.writeInt("Other", "K", 1); }));
    ASSERT_TRUE(IniFile::update(path, [](IniFile& ini) { ini.writeInt("General", "X", 2); }));
    IniFile back(path);
    EXPECT_EQ(back.readInt("Other", "K", 0), 1);
    EXPECT_EQ(back.readInt("General", "X", 0), 2);

    // The folder does not exist, so writing this file fails.
    IniFile bad(dir.filePath("no/such/folder/Calamint.ini"));
    bad.writeInt("A", "B", 1);
    QString error;
    EXPECT_FALSE(bad.save(&error));
    // The designed message, then the system's reason.
    EXPECT_TRUE(error.startsWith("Unable to write to " + dir.filePath("no/such/folder/Calamint.ini") + " ("));
    EXPECT_TRUE(error.contains("No such file or directory")) << error.toStdString();
}

TEST(IniFile, DefaultConstructedTakesWrites) {
    IniFile ini;
    ini.writeInt("A", "B", 1);
    EXPECT_EQ(ini.toText(), "[A]\r\nB=1\r\n");
}

TEST(IniFile, UntouchedBytesSurviveARewrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Calamint.ini");
    // The file holds bytes that are not valid UTF-8 and a line that is neither a section nor a
    // key, and these must come back unchanged.
    const QByteArray original = "[Never Used]\r\nKeepMe=pr\xe4sent\r\n\xff\xfe junk line\r\n[General]\r\nA=1\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    IniFile ini(path);
    EXPECT_FALSE(ini.isUnreadable());
    // Writing back the value just read must not alter its original bytes.
    ini.writeString("Never Used", "KeepMe", ini.readString("Never Used", "KeepMe")); // read back unchanged
    ini.writeInt("General", "A", 2);
    ASSERT_TRUE(ini.save());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray expected = original;
    // Only the edited value changes, and every other byte matches the original.
    expected.replace("A=1", "A=2");
    EXPECT_EQ(f.readAll(), expected);
}
