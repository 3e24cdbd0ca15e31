#pragma once
// How the program looks and the View, Help and File commands about it: the
// display styles, the document tab styles, the editor colours, the help
// pages and "Exit Windows".
#include "appearance/core/display_style.h"
#include "appearance/core/session_end.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_module.h"

#include <functional>
#include <memory>

namespace cm {

class DesktopLook;

inline constexpr CommandId kClassic{"Classic"};
inline constexpr CommandId kOfficeXP{"OfficeXP"};
inline constexpr CommandId kWindowsXP{"WindowsXP"};
inline constexpr CommandId kTabsStyle{"ITabs"};
inline constexpr CommandId kButtonsStyle{"IButtons"};
inline constexpr CommandId kFlatStyle{"IFlat"};
inline constexpr CommandId kSetEditorColors{"SetEditorColors"};
inline constexpr CommandId kRestoreColors{"ViewRestoreColors"};
inline constexpr CommandId kHelpContents{"HelpContents"};
inline constexpr CommandId kHelpSearch{"HelpSearch"};
inline constexpr CommandId kHelpHowToUse{"HelpHowToUse"};
inline constexpr CommandId kExitWindows{"ExitWindows1"};

class AppearanceFeature : public FeatureModule {
    Q_OBJECT
public:
    using SessionFactory = std::function<std::unique_ptr<SessionControl>()>;
    // session: the session manager "Exit Windows" asks; logind by default.
    explicit AppearanceFeature(SessionFactory session = {});
    ~AppearanceFeature() override;

    void install(FeatureHost& host) override;
    void shutdown() override;

    const AppearanceSettings& settings() const { return m_settings; }
    void setDisplayStyle(DisplayStyle style);
    void setTabStyle(TabStyle style);
    // "&Restore Default Colors" after its question.
    void restoreDefaultColors();
    // "Exit Windows" once the dialog is answered.
    ExitResult exitWindows(SessionEnd how);

private:
    void installDisplayCommands(FeatureHost& host);
    void installColorCommands(FeatureHost& host);
    void installHelpCommands(FeatureHost& host);
    void installExitWindows(FeatureHost& host);
    void showEditorColors();
    void applyTabStyle();
    void refreshIcons();

    FeatureHost* m_host = nullptr;
    AppearanceSettings m_settings;
    std::unique_ptr<DesktopLook> m_look;
    SessionFactory m_session;
};

} // namespace cm
