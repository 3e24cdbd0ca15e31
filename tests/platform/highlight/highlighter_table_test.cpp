/*
 * Tests the registry's language table. It covers lookup by extension, language name and component
 * name, and the sorted language list. It also covers the open-dialog filter strings in both the
 * bar-separated and the Qt format, and the known extensions. Each test builds its own
 * HighlighterRegistry, and the free functions joinHighlighterFilters, openDialogFilter,
 * toQtNameFilters and knownExtensions are also fed small literal inputs.
 */
#include "platform/highlight/filters.h"
#include "platform/highlight/highlighter_registry.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(HighlighterTable, ExtensionPicksTheFirstListedHighlighter) {
    HighlighterRegistry reg;
    const struct {
        const char* ext;
        const char* language; // "" for none
    } cases[] = {
        {".pas", "ObjectPascal"},
        {".PAS", "ObjectPascal"},
        {".c", "Unreal"},
        {".cpp", "C++"},
        {".h", "C++"},
        {".hpp", "C++"},
        {".inc", "ADSP21xx"},
        {".prg", "CA-Clipper"},
        {".asm", "68HC11 assembler"},
        {".txt", "Galaxy"},
        {".f", ""},
        {".rc", "Resource Script"},
        {"", ""},
        {".xyz", ""},
        {".Tcl", "Tcl/Tk"},
        {".php3", "PHP"},
        {".php", "PHP"},
        {".s", "HP48"},
    };
    // Extension matching ignores case (".PAS", ".Tcl"); an empty or unknown extension gives a null
    // model, compared here as an empty name.
    for (const auto& c : cases) {
        HighlighterModel* m = reg.highlighterForExtension(QString::fromUtf8(c.ext));
        EXPECT_EQ(m ? m->languageName() : QString(), QString::fromUtf8(c.language)) << c.ext;
    }
}

TEST(HighlighterTable, ListIsSortedByCodeIgnoringCase) {
    HighlighterRegistry reg;
    const QStringList list = reg.highlighterList();
    ASSERT_EQ(list.size(), 44);
    EXPECT_EQ(list.first(), "68HC11 assembler");
    EXPECT_LT(list.indexOf("CA-Clipper"), list.indexOf("Cache Object script"));
    EXPECT_LT(list.indexOf("MS VBScript"), list.indexOf("MS-DOS batch language"));
    EXPECT_EQ(list.last(), "x86 assembly language");
    for (int i = 1; i < list.size(); ++i)
        EXPECT_LT(list[i - 1].compare(list[i], Qt::CaseInsensitive), 0) << list[i].toStdString();
}

TEST(HighlighterTable, LookupByNameAndComponent) {
    HighlighterRegistry reg;
    // Language lookup ignores case: "tcl/tk" finds "Tcl/Tk".
    ASSERT_TRUE(reg.byLanguage("tcl/tk"));
    EXPECT_EQ(reg.byLanguage("tcl/tk")->componentName(), "SynTclTkSyn1");
    ASSERT_TRUE(reg.byComponent("SynPasSyn1"));
    EXPECT_EQ(reg.byComponent("SynPasSyn1")->languageName(), "ObjectPascal");
    EXPECT_EQ(reg.byComponent("synpassyn1"), nullptr); // component names match exactly
    EXPECT_EQ(reg.byLanguage("(none)"), nullptr);
}

TEST(HighlighterTable, OpenDialogFilterStartsWithAllFilesAndSkipsGeneral) {
    HighlighterRegistry reg;
    const QString f = reg.openDialogFilter();
    EXPECT_TRUE(
        f.startsWith("All files (*.*)|*.*|68HC11 Assembler files (*.hc11,*.asm,*.asc)|*.HC11;*.ASM;*.ASC|"
                     "DSP files (*.dsp,*.inc)|*.DSP;*.INC|"));
    EXPECT_TRUE(f.endsWith("|x86 Assembly Files (*.asm)|*.ASM"));
    EXPECT_EQ(f.count('|'), 2 * 43 + 1); // 43 languages with a filter, plus "All files"
    // Joining the filters must skip empty entries rather than leave a doubled bar.
    EXPECT_FALSE(reg.highlightersFilter().contains("||"));

    // The empty entry is dropped and the trailing bar of the last entry is kept, leaving exactly
    // one bar between entries.
    EXPECT_EQ(joinHighlighterFilters({"A (*.a)|*.a", "", "B (*.b)|*.b|"}), "A (*.a)|*.a|B (*.b)|*.b|");
    // With no language filters only the "All files" pair remains, without a trailing bar.
    EXPECT_EQ(openDialogFilter(""), "All files (*.*)|*.*");
}

TEST(HighlighterTable, QtFilterUsesParenthesisedCaseFreeMasks) {
    // Each label gets its masks appended in parentheses, separated by spaces, with every letter
    // widened to a two-case class; "*.*" becomes "*".
    EXPECT_EQ(toQtNameFilters("All files (*.*)|*.*|C++ files (*.cpp,*.h)|*.cpp;*.h|x86 (*.asm)|*.ASM"),
              (QStringList{"All files (*.*) (*)", "C++ files (*.cpp,*.h) (*.[cC][pP][pP] *.[hH])",
                           "x86 (*.asm) (*.[aA][sS][mM])"}));
    HighlighterRegistry reg;
    const QString qt = reg.openDialogFilterQt();
    // 43 separators join 44 entries: "All files" and the 43 languages with a filter.
    EXPECT_EQ(qt.count(";;"), 43);
    EXPECT_TRUE(qt.contains("Tcl/Tk files (*.tcl) (*.[tT][cC][lL])"));
}

TEST(HighlighterTable, KnownExtensionsHoldEachOnceInComponentOrder) {
    HighlighterRegistry reg;
    const QStringList ext = reg.knownExtensions();
    EXPECT_EQ(ext.mid(0, 4), (QStringList{".HC11", ".ASM", ".ASC", ".DSP"}));
    EXPECT_EQ(ext.count(".INC") + ext.count(".inc"), 1);
    EXPECT_FALSE(ext.contains(".asm")); // ".ASM" came first
    EXPECT_TRUE(ext.contains(".galrep"));
    // Masks are split on ";", and a later extension that differs only in case is dropped, so "*.X"
    // adds nothing after "*.x".
    EXPECT_EQ(knownExtensions({"A|*.x;*.y|B|*.z", "C|*.X"}), (QStringList{".x", ".y", ".z"}));
}
