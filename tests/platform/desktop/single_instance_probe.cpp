// Runs one side of the single-instance handover in its own process:
//   serve NAME   prints "ready", then "got:" and each name of one hand-over, then quits
//   send NAME TEXT...   exits 0 when a running instance took the names
#include "platform/desktop/single_instance.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "serve") {
        cm::SingleInstance instance(args[2]);
        if (!instance.listen())
            return 3;
        QObject::connect(&instance, &cm::SingleInstance::fileNamesReceived, [&](const QStringList& names) {
            for (const QString& name : names)
                std::printf("got:%s\n", name.toUtf8().constData());
            std::fflush(stdout);
            app.quit();
        });
        std::printf("ready\n");
        std::fflush(stdout);
        return app.exec();
    }
    if (args.size() >= 3 && args[1] == "send")
        return cm::SingleInstance(args[2]).handOver(args.mid(3)) ? 0 : 1;
    return 2;
}
