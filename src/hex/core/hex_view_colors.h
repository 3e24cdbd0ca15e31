#pragma once
// The service through which other features reset a document's hex view to
// the designed colours (the hex feature provides it).
namespace cm {

class DocumentWindow;

class HexViewColors {
public:
    virtual ~HexViewColors() = default;
    // Nothing happens for a document that never showed its hex view.
    virtual void restoreDefaultColors(DocumentWindow* document) = 0;
};

} // namespace cm
