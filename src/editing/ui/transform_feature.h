#pragma once
// The "Te&xt..." submenu: case conversions and character strips of the
// selection, and Transpose Characters.
#include "platform/shell/feature_module.h"

#include <QString>
#include <functional>

namespace cm {

class FeatureHost;

class TransformFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;

    // Replaces the selection with transform(selection) as one undo step;
    // beeps without a document or a selection, refuses the hex view.
    void transformSelection(const std::function<QString(const QString&)>& transform);
    // Swaps the characters left and right of the caret; the caret stays between them.
    void TransposeCharacters1Click();

private:
    FeatureHost* m_host = nullptr;
};

} // namespace cm
