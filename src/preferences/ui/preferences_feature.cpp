/*
 * Registers the Configuration command and puts it, after a separator, on the Advanced menu.
 * Running it opens a modal dialog parented to the main window; an exception thrown while building
 * or running that dialog is reported through the host and does not leave the command.
 */
#include "preferences/ui/preferences_feature.h"

#include "platform/shell/feature_host.h"
#include "preferences/ui/preferences_commands.h"
#include "preferences/ui/preferences_dialog.h"

#include <QMainWindow>

namespace cm {

void PreferencesFeature::install(FeatureHost& host) {
    // The run lambda captures host by reference, so the host must outlive the registered command.
    host.commands().add({.id = kPreferences,
                         .caption = tr("&Configuration"),
                         .iconName = QStringLiteral("preferences-system"),
                         .hint = tr("Preferences|Opens the Preferences window"),
                         .run = [&host] {
                             try {
                                 TPrefForm form(host, host.window());
                                 form.exec();
                             } catch (const std::exception& e) {
                                 host.reportUnexpectedError(QString::fromLocal8Bit(e.what()));
                             }
                         }});
    host.commands().addToMenu(QStringLiteral("&Advanced"), {kMenuSeparator, kPreferences});
}

} // namespace cm
