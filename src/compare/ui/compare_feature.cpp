/*
 * Registers the compare command in the host's registry and puts it, followed by a separator, in
 * the Advanced menu; running it opens a modal compare window and forwards that window's help
 * requests to the help browser.
 */
#include "compare/ui/compare_feature.h"

#include "compare/ui/compare_commands.h"
#include "compare/ui/compare_form.h"
#include "platform/shell/feature_host.h"
#include "platform/widgets/help_browser.h"

#include <QMainWindow>

namespace cm {

void CompareFeature::install(FeatureHost& host) {
    host.commands().add({.id = kCompareFiles,
                         .caption = tr("&Compare Files..."),
                         .iconName = QStringLiteral("document-compare"),
                         .run = [&host] {
                             // Modal, made for this one use; whatever escapes it stays there.
                             try {
                                 // The form lives on the stack, so it is destroyed as soon as exec
                                 // returns or something is thrown.
                                 CompareForm form(host.window());
                                 QObject::connect(&form, &CompareForm::helpRequested, &form, &showHelpTopic);
                                 form.exec();
                             } catch (const std::exception& e) {
                                 // e.what() is taken as local 8-bit text before it is passed to
                                 // the host's error report.
                                 host.reportUnexpectedError(QString::fromLocal8Bit(e.what()));
                             }
                         }});
    host.commands().addToMenu(QStringLiteral("&Advanced"), {kCompareFiles, kMenuSeparator});
}

} // namespace cm
