// Our auto-correct engine: whole words at the caret and over a whole text,
// the options, and the stored list.
#include "language/core/auto_correct.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>

namespace cm {
namespace {

// Builds an engine with the given options and three pairs, one of which has a comma in its find
// text.
AutoCorrectEngine engine(AutoCorrectOptions options = {}) {
    AutoCorrectEngine e;
    e.options = options;
    e.setItems({{"teh", "the"}, {"(c)", "\u00a9"}, {"a,b", "c"}});
    return e;
}

TEST(AutoCorrect, CorrectsTheWordBeforeTheCaret) {
    AutoCorrectOptions exact;
    exact.ignoreCase = false;
    AutoCorrectOptions plainCase;
    plainCase.maintainCase = false;
    AutoCorrectOptions off;
    off.enabled = false;
    struct Case {
        const char* text;
        AutoCorrectOptions options;
        // The test uses exact case for 'Teh' and 'teh', passes all caps and a capital first letter
        // through to the replacement, and turns mixed case into lower case. With maintainCase off
        // the stored replacement is used as is.
        const char* expected; // the text with the correction applied; null: none
    } cases[] = {
        {"say teh", {}, "say the"}, {"Teh", {}, "The"},
        {"TEH", {}, "THE"},         {"tEh", {}, "the"},
        {"TEH", plainCase, "the"},  {"Teh", exact, nullptr},
        {"teh", exact, "the"},      {"teh", off, nullptr},
        {"steh", {}, nullptr},    // not a whole word
        {"don'teh", {}, nullptr}, // the apostrophe belongs to the word
        {"x-teh", {}, "x-the"},     {"see (c)", {}, "see \u00a9"},
        {"1 a,b", {}, "1 c"},       {"the", {}, nullptr},
        {"", {}, nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // The caret is at the end of the text, so the word just typed is the one checked.
        const auto edit = engine(c.options).correctionBefore(text, text.size());
        if (!c.expected) {
            EXPECT_FALSE(edit.has_value());
            continue;
        }
        ASSERT_TRUE(edit.has_value());
        EXPECT_EQ(applyTextEdits(text, {*edit}), QString::fromUtf8(c.expected));
    }
}

// The stages are applied in pair order, so later pairs see earlier results. Teh becomes The and
// then A, while tehran and steh are not whole words and stay.
TEST(AutoCorrect, WholeTextPairByPairWholeWordsOnly) {
    AutoCorrectEngine e;
    e.setItems({{"teh", "the"}, {"the", "a"}, {"abt", "about"}});
    QString text = QStringLiteral("Teh teh TEH tehran, (teh) steh");
    for (const TextEdits& stage : e.correctAll(text))
        text = applyTextEdits(text, stage);
    EXPECT_EQ(text, QStringLiteral("A a A tehran, (a) steh"));

    e.setItems({{"teh", "the"}});
    text = QStringLiteral("Teh teh TEH tehran");
    const auto stages = e.correctAll(text);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(applyTextEdits(text, stages[0]), QStringLiteral("The the THE tehran"));
    // With no matches there is no stage at all.
    EXPECT_TRUE(e.correctAll(QStringLiteral("nothing here")).empty());
}

// A comma is allowed in the find text but not in the replacement. A semicolon, an empty find and a
// line break are refused.
TEST(AutoCorrect, PairsRefuseSeparators) {
    EXPECT_TRUE(isValidAutoCorrectItem({"a,b", "c"}));
    EXPECT_FALSE(isValidAutoCorrectItem({"a", "b,c"}));
    EXPECT_FALSE(isValidAutoCorrectItem({"a;b", "c"}));
    EXPECT_FALSE(isValidAutoCorrectItem({"a", "b;c"}));
    EXPECT_FALSE(isValidAutoCorrectItem({"", "c"}));
    EXPECT_FALSE(isValidAutoCorrectItem({"a\nb", "c"}));
    AutoCorrectEngine e;
    EXPECT_FALSE(e.setItems({{"ok", "fine"}, {"bad", "x;y"}}));
    // setItems reports false for a bad pair but keeps the good ones.
    EXPECT_EQ(e.items().size(), 1u);
}

TEST(AutoCorrect, StoredListAndOptions) {
    // Items are split at ';' and each at its last comma, so a,b,c gives find a,b and replacement
    // c. Entries that are empty, have no comma or have an empty find are dropped.
    EXPECT_EQ(parseAutoCorrectItems(QStringLiteral("teh,the;a,b,c;;nocomma;,x")),
              (std::vector<AutoCorrectItem>{{"teh", "the"}, {"a,b", "c"}}));

    IniFile settings =
        IniFile::fromText("[Edit_Template]\r\nAutoCorrect.Enabled=0\r\nAutoCorrect.ReplaceItems=old,list\r\n");
    IniFile registry = IniFile::fromText("[Software\\Calamint\\AutoCorrect]\r\nReplaceItems=teh,the;abt,about\r\n");
    AutoCorrectEngine e;
    // The options come from settings; the list comes from the registry section, not the settings'
    // own ReplaceItems.
    e.load(settings, registry);
    EXPECT_FALSE(e.options.enabled);
    // Options absent from the settings keep their defaults.
    EXPECT_TRUE(e.options.ignoreCase);
    EXPECT_TRUE(e.options.beepOnAutoCorrect);
    EXPECT_FALSE(e.options.autoCorrectOnMouseDown);
    EXPECT_EQ(e.items(), (std::vector<AutoCorrectItem>{{"teh", "the"}, {"abt", "about"}}));

    e.addItem({"recieve", "receive"});
    e.options.maintainCase = false;
    IniFile settings2, registry2;
    e.save(settings2, registry2);
    EXPECT_EQ(registry2.readString(QStringLiteral("Software\\Calamint\\AutoCorrect"), QStringLiteral("ReplaceItems")),
              QStringLiteral("teh,the;abt,about;recieve,receive"));
    AutoCorrectEngine back;
    // Loaded with an empty registry, the list and options must still come back whole from what
    // save wrote to the settings.
    back.load(settings2, IniFile());
    EXPECT_EQ(back.items(), e.items());
    EXPECT_EQ(back.options, e.options);
}

} // namespace
} // namespace cm
