#pragma once
// The hex editor's commands: switching views, hex import and export, the
// nibble and jump commands, and the display settings every document's hex
// view shares.
#include "hex/core/hex_view_colors.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_module.h"

#include <functional>
#include <memory>

namespace cm {

class DocumentWindow;
class FeatureHost;
class HexEdit;

inline constexpr CommandId kShowHexEditor{"ShowHexEditor"};
inline constexpr CommandId kFileSaveAsHex{"FileSaveAsHex"};
inline constexpr CommandId kFileOpenHex{"FileOpenHex"};
inline constexpr CommandId kInsNibble{"InsNibble"};
inline constexpr CommandId kDelNibble{"DelNibble"};
inline constexpr CommandId kHexAmount{"HexAmount"};
inline constexpr CommandId kHexJumpF{"HexJumpF"};
inline constexpr CommandId kHexJumpB{"HexJumpB"};
inline constexpr CommandId kViewSetHexFont{"ViewSetHexFont"};
inline constexpr CommandId kViewShowHexGrid{"ViewShowHexGrid"};
inline constexpr CommandId kViewShowMarkers{"ViewShowMarkers"};
inline constexpr CommandId kViewMaskWhitespaces{"ViewMaskWhitespaces"};
inline constexpr CommandId kViewSetColors{"ViewSetColors"};

class HexFeature : public FeatureModule, public HexViewColors {
    Q_OBJECT
public:
    HexFeature();
    ~HexFeature() override;
    void install(FeatureHost& host) override;
    void restoreDefaultColors(DocumentWindow* document) override;

    int jumpAmount() const { return m_amount; }

private:
    void registerDocumentCommands();
    void registerDisplayCommands();
    // The captions and menus that follow the active view.
    void refreshViewCaptions(bool hex);

    void switchView();
    void saveAsHex();
    void openFromHex();
    // The hex view of the active document, or null after saying why.
    HexEdit* activeHexOnly();
    void changeNibble(bool insert);
    void askAmount();
    void jump(int sign);

    // The hex view whose settings the display menus show: the active
    // document's, else the settings new hex views start with.
    HexEdit* displayReference() const;
    // Applies a display setting to every document's hex view and to the
    // settings new ones start with.
    void applyToAll(const std::function<void(HexEdit&)>& change);
    void setColors();
    void setFont();

    FeatureHost* m_host = nullptr;
    int m_amount = 4000;
    std::unique_ptr<HexEdit> m_template;
};

} // namespace cm
