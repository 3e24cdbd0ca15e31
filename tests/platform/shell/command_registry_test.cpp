/*
 * Tests CommandRegistry, which turns command descriptions into QActions on a main window and
 * places them in menu bar menus by path. update recomputes enabled and checked state from a
 * CommandContext. It combines each command's needs flags with its optional enabled and checked
 * callbacks.
 */
#include "platform/shell/command_registry.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace cm {
namespace {

constexpr CommandId kAlpha{"Alpha1"};
constexpr CommandId kBeta{"Beta1"};
constexpr CommandId kGamma{"Gamma1"};

// The fixture gives each test a fresh window whose menu bar the registry fills.
struct RegistryTest : ::testing::Test {
    QMainWindow window;
    CommandRegistry registry{&window, window.menuBar()};
};

TEST_F(RegistryTest, RunsHandlerAndKeepsRegistrationOrder) {
    int runs = 0;
    QAction* a =
        registry.add({.id = kAlpha, .caption = "&Alpha", .shortcut = QKeySequence("Ctrl+F7"), .run = [&] { ++runs; }});
    registry.add({.id = kBeta, .caption = "&Beta"});
    EXPECT_EQ(a, registry.action(kAlpha));
    EXPECT_EQ(a->objectName(), "Alpha1");
    // Because the action is added to the window itself, its shortcut can fire even when no menu
    // shows it.
    EXPECT_TRUE(window.actions().contains(a)); // shortcut works without a visible menu
    a->trigger();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(registry.ids().size(), 2u);
    EXPECT_EQ(registry.ids()[1], kBeta);
    EXPECT_FALSE(registry.contains(kGamma));
}

TEST_F(RegistryTest, EnabledStateFollowsNeedsAndRules) {
    bool extra = true;
    bool checked = false;
    registry.add({.id = kAlpha, .caption = "A", .needs = Need::Document | Need::TextView});
    registry.add({.id = kBeta, .caption = "B", .needs = Need::Selection, .enabled = [&] { return extra; }});
    registry.add({.id = kGamma, .caption = "C", .checked = [&] { return checked; }});

    // An empty context meets no needs, so Alpha and Beta are disabled, while Gamma needs nothing
    // and stays enabled.
    registry.update(CommandContext{});
    EXPECT_FALSE(registry.action(kAlpha)->isEnabled());
    EXPECT_FALSE(registry.action(kBeta)->isEnabled());
    EXPECT_TRUE(registry.action(kGamma)->isEnabled());

    CommandContext hex{.document = true, .hexView = true, .selection = true};
    registry.update(hex);
    // Alpha needs both Document and TextView, and a hex view alone is not enough; Beta's selection
    // need is met and its rule returns true.
    EXPECT_FALSE(registry.action(kAlpha)->isEnabled());
    EXPECT_TRUE(registry.action(kBeta)->isEnabled());

    CommandContext text{.document = true, .textView = true, .selection = true};
    extra = false;
    checked = true;
    // Alpha's needs are now met, but Beta's rule returns false and disables it despite the
    // selection; the checked callback makes Gamma checkable and checked.
    registry.update(text);
    EXPECT_TRUE(registry.action(kAlpha)->isEnabled());
    EXPECT_FALSE(registry.action(kBeta)->isEnabled());
    EXPECT_TRUE(registry.action(kGamma)->isCheckable());
    EXPECT_TRUE(registry.action(kGamma)->isChecked());
}

TEST_F(RegistryTest, MenusByPathNewTopLevelBeforeWindowAndHelp) {
    registry.menu("&File", "File1");
    registry.menu("&Help", "Help1");
    registry.menu("&Window", "Window1");
    registry.add({.id = kAlpha, .caption = "A"});
    registry.add({.id = kBeta, .caption = "B"});
    // The path creates &Tools and its &Macros submenu on demand, and kMenuSeparator puts a
    // separator between the two actions.
    registry.addToMenu("&Tools/&Macros", {kAlpha, kMenuSeparator, kBeta});

    const QList<QAction*> top = window.menuBar()->actions();
    // &Tools, created last, lands before &Window and &Help, and &Window comes before &Help even
    // though &Help was made first.
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "&File");
    EXPECT_EQ(top[1]->text(), "&Tools");
    EXPECT_EQ(top[2]->text(), "&Window");
    EXPECT_EQ(top[3]->text(), "&Help");
    QMenu* macros = registry.menu("&Tools/&Macros");
    // Looking up an existing path returns the same menu instead of building another.
    EXPECT_EQ(macros, registry.menu("&Tools/&Macros"));
    ASSERT_EQ(macros->actions().size(), 3);
    EXPECT_TRUE(macros->actions()[1]->isSeparator());
    EXPECT_EQ(registry.menu("&File")->objectName(), "File1");
}

} // namespace
} // namespace cm
