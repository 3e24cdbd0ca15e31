#include "app/ui/document_controller.h"
#include "app/ui/shell_commands.h"
#include "platform/shell/feature_host.h"

namespace cm {

void ViewCommands::install(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    DocumentController& docs = m_documents;
    // The active view decides what grows: the template's font or the hex font.
    auto step = [&docs](int delta) {
        return [&docs, delta] {
            if (TEditForm* form = docs.activeDocument())
                form->view().stepFontSize(delta, docs);
        };
    };
    commands.add({.id = kIncreaseFont,
                  .caption = tr("&Increase Font Size"),
                  .iconName = "zoom-in",
                  .needs = Need::Document,
                  .run = step(+1)});
    commands.add({.id = kDecreaseFont,
                  .caption = tr("&Decrease Font Size"),
                  .iconName = "zoom-out",
                  .needs = Need::Document,
                  .run = step(-1)});
    commands.addToMenu(QStringLiteral("&View"), {kIncreaseFont, kDecreaseFont, kMenuSeparator});
}

} // namespace cm
