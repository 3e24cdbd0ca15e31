#pragma once
// The buttons that clear stored data. They act at once (Cancel does not undo
// them) and always ask, even with confirmations off.
class QFormLayout;
class QWidget;

namespace cm {

class FeatureHost;

// The seven buttons of the "General" page, each enabled as the data it clears exists.
void addClearingButtons(QWidget* page, QFormLayout* layout, FeatureHost& host);
// "Clear sa&ved positions" of the "Editor" page.
void addClearPositionsButton(QWidget* page, QFormLayout* layout, FeatureHost& host);

} // namespace cm
