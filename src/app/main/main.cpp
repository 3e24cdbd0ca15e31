// Program entry: hand the command line to a running instance, or become one.
#include "app/core/command_line.h"
#include "app/core/shell_settings.h"
#include "app/ui/main_form.h"
#include "platform/desktop/single_instance.h"
#include "platform/storage/data_folder.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <exception>

namespace {

// Failures that reach the event loop go to the main window's handler
// instead of ending the program.
class CalamintApplication : public QApplication {
public:
    using QApplication::QApplication;
    QPointer<cm::TCalamint_MainForm> mainForm;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            report(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            report(QStringLiteral("Unknown error"));
        }
        return false;
    }

private:
    void report(const QString& message) {
        if (mainForm)
            mainForm->reportUnexpectedError(message);
    }
};

} // namespace

int main(int argc, char** argv) {
    CalamintApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calamint"));
    QApplication::setApplicationVersion(QStringLiteral(CALAMINT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("calamint"));
    const QStringList arguments = app.arguments().mid(1);

    const bool single = !cm::readAllowMultipleInstances(cm::IniFile(cm::settingsFilePath()));
    cm::SingleInstance instance;
    if (single && instance.handOver(cm::handoverFileName(arguments, QDir::currentPath())))
        return 0;

    cm::TCalamint_MainForm mainForm;
    app.mainForm = &mainForm;
    if (single) {
        instance.listen();
        QObject::connect(&instance, &cm::SingleInstance::fileNameReceived, &mainForm,
                         &cm::TCalamint_MainForm::openCommandLine, Qt::QueuedConnection);
    }
    mainForm.firstShow(arguments);
    return app.exec();
}
