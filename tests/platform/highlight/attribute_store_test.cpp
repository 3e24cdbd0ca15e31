/*
 * Tests that highlighter attribute colours, styles and General options round-trip through an
 * IniFile, and that presets apply the same way across languages. Each test builds its own
 * HighlighterRegistry and changes a model. It then saves with saveHighlighterSettings and reloads
 * with loadHighlighterSettings into the same registry or a fresh one, checking the values and the
 * signals fired. Store fixtures write to a per-test temporary folder, so runs never share an ini
 * file. The Presets tests check that usePreset picks one scheme per attribute role, and that
 * applyHighlighterSettings applies a preset before the stored colours.
 */
#include "platform/highlight/attribute_store.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace cm;

namespace {

// Gives each test an empty temporary folder; path() names the ini file inside it, which exists
// only after a save.
struct Store : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath("Registry.ini"); }
};

} // namespace

TEST_F(Store, AttributesSavedChangedAndReloaded) {
    HighlighterRegistry reg;
    HighlighterModel* tcl = reg.byLanguage("Tcl/Tk");
    const int comment = tcl->attributeIndex("Comment");
    // Bold plus strike-out with no background, so all three stored keys differ from the values set
    // later, before the reload.
    tcl->setAttribute(comment, 0x123456, kColorNone, StyleBold | StyleStrikeOut);
    {
        // The save goes through its own IniFile inside a block, and a second IniFile then reads
        // the file back separately.
        IniFile ini(path());
        ASSERT_TRUE(saveHighlighterSettings(*tcl, ini));
    }
    IniFile disk(path());
    const QString section = "Software\\Calamint\\Highlighters\\Tcl/Tk\\Comment";
    EXPECT_EQ(disk.readInt(section, "Foreground", 0), 0x123456);
    EXPECT_EQ(disk.readInt(section, "Background", 0), int(kColorNone));
    // The two style flags are expected to be stored together as the single number 9.
    EXPECT_EQ(disk.readInt(section, "Style", 0), 9);

    // Overwrites every field, so the checks below can pass only if the load restored them.
    tcl->setAttribute(comment, 0x000000, 0xFFFFFF, 0);
    int notified = 0;
    // A load that changes three fields must emit attributesChanged exactly once.
    QObject::connect(tcl, &HighlighterModel::attributesChanged, [&] { ++notified; });
    ASSERT_TRUE(loadHighlighterSettings(*tcl, disk));
    EXPECT_EQ(tcl->attribute(comment).foreground, 0x123456u);
    EXPECT_EQ(tcl->attribute(comment).background, kColorNone);
    EXPECT_EQ(tcl->attribute(comment).style, StyleBold | StyleStrikeOut);
    EXPECT_EQ(notified, 1);
}

// With no saved keys the load reports false and must not reset what was set in memory.
TEST_F(Store, MissingKeyLeavesAttributesAlone) {
    HighlighterRegistry reg;
    HighlighterModel* py = reg.byLanguage("Python");
    py->setForeground(0, 0x010203);
    IniFile empty(path());
    EXPECT_FALSE(loadHighlighterSettings(*py, empty));
    EXPECT_EQ(py->attribute(0).foreground, 0x010203u);
}

TEST_F(Store, SaveFailureIsReported) {
    HighlighterRegistry reg;
    // The folder chain does not exist, so the save must fail and fill the error text.
    IniFile ini(dir.filePath("no/such/folder/Registry.ini"));
    QString error;
    EXPECT_FALSE(saveHighlighterSettings(*reg.byLanguage("SQL"), ini, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Two separate registries stand for two runs: only the ini file carries the settings between them.
TEST_F(Store, GeneralKeywordsAndCommentStylesSurviveARestart) {
    {
        HighlighterRegistry reg;
        HighlighterModel* g = reg.byLanguage("General");
        GeneralOptions o;
        // Both case variants "begin" and "Begin" must come back as written, not folded into one.
        o.keywords = QStringList{"begin", "Begin", "finish"};
        o.commentStyles = CommentAsm | CommentBas;
        g->setGeneralOptions(o);
        IniFile ini(path());
        ASSERT_TRUE(saveHighlighterSettings(*g, ini));
    }
    HighlighterRegistry fresh; // a new run of the program
    HighlighterModel* g = fresh.byLanguage("General");
    int rebuilt = 0;
    // Loading General options must rebuild the syntax once, signalled by syntaxChanged.
    QObject::connect(g, &HighlighterModel::syntaxChanged, [&] { ++rebuilt; });
    ASSERT_TRUE(loadHighlighterSettings(*g, IniFile(path())));
    EXPECT_EQ(g->generalOptions().keywords, (QStringList{"begin", "Begin", "finish"}));
    EXPECT_EQ(g->generalOptions().commentStyles, CommentAsm | CommentBas);
    EXPECT_EQ(rebuilt, 1);

    // The reloaded rules are in force: "finish" is a keyword, ";" a comment.
    TokenList out;
    // A line of 15 bytes is tokenized from state 0; five tokens are expected, the first the
    // keyword and the last the ";" comment.
    g->syntax()->tokenizeLine("finish x ; note", 15, 0, out);
    ASSERT_EQ(out.tokens().size(), 5u);
    EXPECT_EQ(g->attribute(out.tokens()[0].attribute).name, "Reserved word");
    EXPECT_EQ(g->attribute(out.tokens()[4].attribute).name, "Comment");
}

// Preset 2 applied to two languages must give their Comment attributes identical colours, and the
// non-empty background shows the preset changed something.
TEST(Presets, OnePresetNumberMeansOneSchemeByRole) {
    HighlighterRegistry reg;
    HighlighterModel* pas = reg.byLanguage("ObjectPascal");
    HighlighterModel* perl = reg.byLanguage("Perl");
    ASSERT_TRUE(pas->usePreset(2));
    ASSERT_TRUE(perl->usePreset(2));
    const TextAttribute& a = pas->attribute(pas->attributeIndex("Comment"));
    const TextAttribute& b = perl->attribute(perl->attributeIndex("Comment"));
    EXPECT_EQ(a.foreground, b.foreground);
    EXPECT_EQ(a.background, b.background);
    EXPECT_NE(a.background, kColorNone);
    // presetNames().size() is one past the last valid index, so usePreset must reject it.
    EXPECT_FALSE(pas->usePreset(HighlighterModel::presetNames().size()));
}

TEST(Presets, ApplySettingsSelectsPresetThenLoadsStoredColours) {
    QTemporaryDir dir;
    HighlighterRegistry reg;
    HighlighterModel* sql = reg.byLanguage("SQL");
    IniFile ini(dir.filePath("Registry.ini"));
    ini.writeInt("Software\\Calamint\\Highlighters\\SQL\\String", "Foreground", 0x0000FF);
    HighlighterSettings s;
    s.useSettings = true;
    s.settingsIndex = 3;
    // settingsIndex 3 selects the preset, then the stored String foreground overrides it while
    // Comment keeps the preset's white background.
    applyHighlighterSettings(sql, s, ini);
    EXPECT_EQ(sql->attribute(sql->attributeIndex("String")).foreground, 0x0000FFu);
    EXPECT_EQ(sql->attribute(sql->attributeIndex("Comment")).background, 0xFFFFFFu); // from preset 3

    // With rememberHighlighter false the stored colour is not reapplied, so the manual foreground
    // of 1 survives.
    s.rememberHighlighter = false;
    sql->setForeground(sql->attributeIndex("String"), 1);
    applyHighlighterSettings(sql, s, ini);
    EXPECT_EQ(sql->attribute(sql->attributeIndex("String")).foreground, 1u);
}
