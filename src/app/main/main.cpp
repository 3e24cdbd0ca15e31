// Program entry: hand the command line to a running instance, or become one.
#include "app/core/command_line.h"
#include "app/core/error_log.h"
#include "app/core/shell_settings.h"
#include "app/ui/main_form.h"
#include "platform/desktop/single_instance.h"
#include "platform/files/safe_save.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/unreadable_files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Failures that reach the event loop go to the main window's handler
// instead of ending the program.
class CalamintApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Set once the main window exists. QPointer turns null when the window is destroyed, so report
    // does nothing outside the window's lifetime.
    QPointer<cm::TCalamint_MainForm> mainForm;

    // An exception from an event handler is caught here and handed to the main window, and the
    // event counts as unhandled (false) instead of ending the program.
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

// --help and --version answer before any window or display is needed.
int answerInformationOptions(int argc, char** argv) {
    // Runs on argv before QApplication is built, so these options need no display. The first
    // --help, -h or --version before "--" wins; -1 means nothing was answered.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(cm::usageText().toUtf8().constData(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("calamint %s\n", CALAMINT_VERSION);
            return 0;
        }
    }
    return -1;
}

// Each name goes raw to stderr and into one dialog; in the dialog, fromUtf8 shows the invalid
// bytes as replacement characters.
void refuseInvalidNames(const QByteArrayList& names) {
    QStringList shown;
    for (const QByteArray& name : names) {
        shown << QString::fromUtf8(name);
        std::fprintf(stderr, "calamint: %s: the name is not valid UTF-8 and cannot be opened\n", name.constData());
    }
    if (!shown.isEmpty())
        QMessageBox::critical(
            nullptr, QStringLiteral("Calamint"),
            QStringLiteral("These names are not valid UTF-8 and cannot be opened:\n") + shown.join(QLatin1Char('\n')));
}

void tellAboutUnreadableFiles() {
    // One warning lists every collected notice rather than a box per file.
    const QStringList notices = cm::takeUnreadableFileNotices();
    if (!notices.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("Calamint"),
                             QStringLiteral("These files could not be read; they are left as they are and will "
                                            "not be written over:\n") +
                                 notices.join(QLatin1Char('\n')));
}

} // namespace

int main(int argc, char** argv) {
    if (const int answered = answerInformationOptions(argc, argv); answered >= 0)
        return answered;
    CalamintApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calamint"));
    QApplication::setApplicationVersion(QStringLiteral(CALAMINT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("calamint"));

    QByteArrayList arguments; // as the bytes came: names need not be UTF-8
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    // exists is QFileInfo::exists on the absolute name that parseCommandLine builds from the
    // current directory.
    const cm::CommandLine line = cm::parseCommandLine(arguments, QDir::currentPath(),
                                                      [](const QString& path) { return QFileInfo::exists(path); });
    // Exit status 2 marks a usage error, and the usage text follows the message on stderr.
    if (line.action == cm::CommandLine::Action::UsageError) {
        std::fprintf(stderr, "calamint: unknown option '%s'\n%s", line.offending.toUtf8().constData(),
                     cm::usageText().toUtf8().constData());
        return 2;
    }

    cm::setSafetyCopyFolder(cm::dataFolder());
    // The settings file is read here, before any window, to decide whether this process first
    // tries to hand its files to a running instance.
    const bool single = !cm::readAllowMultipleInstances(cm::IniFile(cm::settingsFilePath()));
    cm::SingleInstance instance;
    // When handOver returns true, this process ends with status 0; the invalid names were never
    // part of line.files, so they are still refused here.
    if (single && instance.handOver(line.files)) {
        refuseInvalidNames(line.invalidNames);
        return 0;
    }

    // The main window lives on main's stack and outlives app.exec(); app.mainForm points at it so
    // that notify can report errors.
    cm::TCalamint_MainForm mainForm;
    app.mainForm = &mainForm;
    if (single) {
        instance.listen();
        // Queued, so names from another instance are opened from the event loop rather than inside
        // the signal's emission.
        QObject::connect(
            &instance, &cm::SingleInstance::fileNamesReceived, &mainForm,
            [&mainForm](const QStringList& names) {
                mainForm.raiseWindow();
                mainForm.openFiles(names);
            },
            Qt::QueuedConnection);
        // A rejected message is only appended to Errors.log in the data folder; no dialog is
        // shown.
        QObject::connect(&instance, &cm::SingleInstance::messageRejected, &mainForm, [](const QString& reason) {
            cm::appendErrorLog(cm::dataFilePath(QStringLiteral("Errors.log")), reason);
        });
    }
    // The refusal and unreadable-file dialogs come after the first show, once the given files have
    // been passed to the main window.
    mainForm.firstShow(line.files);
    refuseInvalidNames(line.invalidNames);
    tellAboutUnreadableFiles();
    return app.exec();
}
