/*
 * Drives the appearance feature on a fake host. The display-style and tab-style commands change
 * the application style and the host's tab bar, and a second install that shares the first host's
 * settings file must get them back. Other tests send the editor-colour dialog's choices into the
 * template editor, the document editor and the host's current-line pair, restore default colours
 * only after a Yes, and end the session only after the program has closed. AppearanceHost supplies
 * the template editor, a tab bar named "WinMDI" and the current-line pair. whenShown answers a
 * modal dialog from a zero-delay timer that fires inside the dialog's loop. Style and palette are
 * application-wide, so TearDown returns them to Classic.
 */
#include "appearance/ui/appearance_feature.h"
#include "appearance/ui/desktop_look.h"
#include "appearance/ui/edit_colors_form.h"
#include "appearance/ui/skin_style.h"
#include "appearance/ui/symbolic_icons.h"
#include "platform/widgets/bgr_color.h"
#include "platform/widgets/color_button.h"
#include "support/fake_feature_host.h"
#include "support/message_box_answers.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using namespace cm;
using cm::test::MessageBoxAnswers;

namespace {

// The shell's part as the feature sees it: a template editor, the
// current-line colours and the template's re-application.
class AppearanceHost : public test::FakeFeatureHost {
public:
    // The template editor is a hidden child of the host window. The tab bar is not kept in a
    // field: tabs() finds it again by its object name.
    AppearanceHost() : m_template(new Editor(window())) {
        m_template->hide();
        auto* tabs = new QTabBar(window());
        tabs->setObjectName(QStringLiteral("WinMDI"));
    }
    Editor* templateEditor() override { return m_template; }
    // Copies the template's options into the document editor but puts back the document's
    // read-only flag. The counter lets a test see how many re-applications a command caused.
    void applyTemplate(DocumentWindow*, bool) override {
        const bool readOnly = editor().isReadOnly();
        editor().applyOptions(m_template->options());
        editor().setReadOnly(readOnly);
        ++templateApplications;
    }
    int specialColorFG() const override { return fg; }
    int specialColorBG() const override { return bg; }
    void setSpecialColors(int foreground, int background) override {
        fg = foreground;
        bg = background;
    }
    QTabBar* tabs() { return window()->findChild<QTabBar*>(QStringLiteral("WinMDI")); }

    // The pair starts at 0 and 65535, the same values the restore test expects after Yes.
    int fg = 0, bg = 65535, templateApplications = 0;

private:
    Editor* m_template;
};

// Allows every end and records each one it is asked for, so a test can check whether, and how, the
// session was ended.
struct FakeSession : SessionControl {
    explicit FakeSession(std::vector<SessionEnd>* ended) : m_ended(ended) {}
    bool mayEnd(SessionEnd, QString*) override { return true; }
    bool end(SessionEnd how, QString*) override {
        m_ended->push_back(how);
        return true;
    }
    std::vector<SessionEnd>* m_ended;
};

// Answers the next modal dialog of type T with a test's action.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    // The dialog is looked up among the visible top-level widgets when the timer fires inside its
    // modal loop; if none of type T is visible, act is never called.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible())
                return act(dialog);
    });
}

class AppearanceFeatureTest : public ::testing::Test {
protected:
    // Style and palette belong to the whole application, so each test hands the next one a Classic
    // look.
    void TearDown() override { DesktopLook().apply(DisplayStyle::Classic); }
};

} // namespace

TEST_F(AppearanceFeatureTest, DisplayAndTabStylesFollowTheirCommandsAndAreKept) {
    AppearanceHost host;
    {
        AppearanceFeature feature;
        feature.install(host);
        EXPECT_TRUE(host.commands().action(kClassic)->isChecked()); // the defaults
        EXPECT_TRUE(host.commands().action(kFlatStyle)->isChecked());

        host.commands().action(kOfficeXP)->trigger();
        auto* style = qobject_cast<SkinStyle*>(QApplication::style());
        ASSERT_TRUE(style);
        EXPECT_EQ(style->skin(), DisplayStyle::OfficeXP);
        EXPECT_TRUE(host.commands().action(kOfficeXP)->isChecked());
        EXPECT_FALSE(host.commands().action(kClassic)->isChecked());

        host.commands().action(kTabsStyle)->trigger();
        // The Tabs style leaves the bar with no style sheet and without document mode; Buttons
        // instead gives it a style sheet drawn in the palette's button colour.
        EXPECT_TRUE(host.tabs()->styleSheet().isEmpty());
        EXPECT_FALSE(host.tabs()->documentMode());
        host.commands().action(kButtonsStyle)->trigger();
        EXPECT_TRUE(host.tabs()->styleSheet().contains("palette(button)"));
        EXPECT_TRUE(host.tabs()->usesScrollButtons()); // one row that scrolls
        // The next block reads the styles back from this host's settings file, so they must be in
        // it by this point.
        feature.shutdown();
    }
    AppearanceHost next;
    // Handing the second host the first one's settings file stands in for a restart.
    next.settingsFile() = host.settingsFile();
    AppearanceFeature feature;
    feature.install(next);
    EXPECT_EQ(feature.settings().displayStyle, DisplayStyle::OfficeXP);
    EXPECT_TRUE(next.commands().action(kOfficeXP)->isChecked());
    EXPECT_TRUE(next.commands().action(kButtonsStyle)->isChecked());
    EXPECT_TRUE(next.tabs()->styleSheet().contains("palette(button)"));
}

TEST_F(AppearanceFeatureTest, ADarkDesktopGetsADarkPaletteInEveryStyle) {
    DesktopLook look;
    look.setScheme(ColorScheme::Dark);
    // Window must be darker than 100 and its text lighter than 180, and text must be at least 120
    // lighter than base, in each of the three styles.
    for (DisplayStyle style : {DisplayStyle::Classic, DisplayStyle::OfficeXP, DisplayStyle::WindowsXP}) {
        look.apply(style);
        const QPalette p = QApplication::palette();
        EXPECT_LT(p.color(QPalette::Window).lightness(), 100);
        EXPECT_GT(p.color(QPalette::WindowText).lightness(), 180);
        EXPECT_GT(p.color(QPalette::Text).lightness() - p.color(QPalette::Base).lightness(), 120);
    }
    look.setScheme(ColorScheme::Light);
    look.apply(DisplayStyle::Classic);
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 150);
}

TEST_F(AppearanceFeatureTest, EditorColorsGoToTheTemplateTheMainWindowAndEveryDocument) {
    AppearanceHost host;
    AppearanceFeature feature;
    feature.install(host);
    // The document is made read-only first, so the test can show that applying colours keeps the
    // document's own state.
    host.editor().setReadOnly(true);
    const EditorOptions before = host.editor().options();

    // The first run rejects the dialog, so it must leave the options exactly as they were.
    whenShown<TEditColorsForm>([](TEditColorsForm* form) { form->reject(); });
    host.commands().action(kSetEditorColors)->trigger();
    EXPECT_EQ(host.editor().options(), before); // Cancel changes nothing

    whenShown<TEditColorsForm>([](TEditColorsForm* form) {
        // It opens on the template's colours and the main window's current-line pair.
        EXPECT_EQ(colorToBgr(form->CBG->color()), 65535);
        EXPECT_EQ(form->findChildren<ColorButton*>().size(), 8);
        form->C->setColor(QColor(10, 20, 30));
        form->G->setColor(QColor(1, 2, 3));
        form->CFG->setColor(Qt::red);
        form->CBG->setColor(Qt::blue);
        form->findChild<QPushButton*>("OKBtn")->click();
    });
    host.commands().action(kSetEditorColors)->trigger();
    // The template and the main window's editor must both carry the new colours.
    for (Editor* e : {host.templateEditor(), &host.editor()}) {
        EXPECT_EQ(bgrToColor(int(e->options().color)), QColor(10, 20, 30));
        EXPECT_EQ(bgrToColor(int(e->options().gutter.color)), QColor(1, 2, 3));
    }
    EXPECT_TRUE(host.editor().isReadOnly()); // the document keeps its own state
    EXPECT_EQ(host.editor().options().font, before.font);
    // The current-line pair reaches the host through setSpecialColors, as BGR integers.
    EXPECT_EQ(bgrToColor(host.fg), QColor(Qt::red));
    EXPECT_EQ(bgrToColor(host.bg), QColor(Qt::blue));
}

TEST_F(AppearanceFeatureTest, RestoreDefaultColorsAsksThenRestoresEverywhere) {
    AppearanceHost host;
    AppearanceFeature feature;
    feature.install(host);
    // The colours are set away from their defaults first, so a restore can be told from no change
    // at all.
    EditorOptions odd = host.templateEditor()->options();
    odd.color = 0x123456;
    odd.rightEdgeColor = 0x654321;
    host.templateEditor()->applyOptions(odd);
    host.fg = 0xFF;
    host.bg = 0xFF00;
    {
        MessageBoxAnswers answers({QMessageBox::No});
        host.commands().action(kRestoreColors)->trigger();
        EXPECT_EQ(answers.texts, QStringList{"Are you sure you want to restore editor colors to their defaults?"});
    }
    // After No, the template keeps its colours and nothing is re-applied.
    EXPECT_EQ(host.templateEditor()->options().color, 0x123456u);
    EXPECT_EQ(host.templateApplications, 0);
    {
        MessageBoxAnswers answers({QMessageBox::Yes});
        host.commands().action(kRestoreColors)->trigger();
    }
    const QPalette palette = QApplication::palette();
    const EditorOptions restored = host.templateEditor()->options();
    // The defaults come from the current palette (base for the text background, highlight for the
    // selection), while the right edge is fixed at 0xC0C0C0.
    EXPECT_EQ(bgrToColor(int(restored.color)), palette.color(QPalette::Base));
    EXPECT_EQ(restored.rightEdgeColor, 0xC0C0C0u);
    EXPECT_EQ(bgrToColor(int(restored.selectedBackground)), palette.color(QPalette::Highlight));
    EXPECT_EQ(host.fg, 0);
    EXPECT_EQ(host.bg, 65535);
    // Yes re-applies the template once, and the document editor then matches it.
    EXPECT_EQ(host.templateApplications, 1);
    EXPECT_EQ(host.editor().options().color, restored.color);
}

TEST_F(AppearanceFeatureTest, ExitWindowsAsksTheSessionOnlyAfterTheProgramClosed) {
    std::vector<SessionEnd> ended;
    AppearanceHost host;
    // The feature builds its session control from the factory it is given, so the test can put in
    // a recorder.
    AppearanceFeature feature([&ended] { return std::make_unique<FakeSession>(&ended); });
    feature.install(host);
    host.window()->show();

    // A close the user cancels (a save question answered Cancel) stops it.
    struct RefuseClose : QObject {
        // Ignoring Close events makes the window refuse to close, as a save question answered
        // Cancel would.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Close)
                return false;
            e->ignore();
            return true;
        }
    } refuse;
    host.window()->installEventFilter(&refuse);
    // With the close refused, the session is never asked, the window stays visible and
    // quitOnLastWindowClosed is still true.
    EXPECT_EQ(feature.exitWindows(SessionEnd::Reboot).outcome, ExitOutcome::Cancelled);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(host.window()->isVisible());
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

    host.window()->removeEventFilter(&refuse);
    const ExitResult result = feature.exitWindows(SessionEnd::Shutdown);
    EXPECT_EQ(result.outcome, ExitOutcome::Requested);
    EXPECT_TRUE(result.programClosed);
    EXPECT_FALSE(host.window()->isVisible());
    EXPECT_EQ(ended, std::vector<SessionEnd>{SessionEnd::Shutdown});
    // Sets the application-wide flag back to true, so later tests start from it.
    QApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(AppearanceFeatureTest, SymbolicIconsTakeThePaletteColourAtTheDevicesPixels) {
    // The offscreen platform knows no icon theme: give it the desktop's while the test runs.
    struct Theme {
        // Saves the theme name and search paths, and the destructor puts them back even when the
        // test skips.
        QString name = QIcon::themeName();
        QStringList paths = QIcon::themeSearchPaths();
        Theme() {
            QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        }
        ~Theme() {
            QIcon::setThemeName(name);
            QIcon::setThemeSearchPaths(paths);
        }
    } theme;
    const QIcon symbolic = QIcon::fromTheme(QStringLiteral("edit-find-symbolic"));
    if (symbolic.isNull())
        GTEST_SKIP() << "no icon theme";
    ASSERT_TRUE(isSymbolicIcon(symbolic));
    const QIcon tinted = tintedIcon(symbolic, QColor(250, 250, 250));
    // A 24×24 icon asked for at device pixel ratio 2 must come back as a 48×48 pixmap.
    const QPixmap pixmap = tinted.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(pixmap.size(), QSize(48, 48)); // drawn for a scale factor of 2, not stretched
    const QImage image = pixmap.toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() == 255) {
                ++opaque;
                EXPECT_GT(c.lightness(), 240);
            }
    EXPECT_GT(opaque, 20); // not blank
}
