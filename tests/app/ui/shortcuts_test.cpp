// Every key the command registry binds reaches its own command, once, with a
// document open: no other action, Qt's own or a feature's, claims it too.
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "platform/editor/editor.h"
#include "platform/shell/command_registry.h"
#include "platform/storage/data_folder.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QShortcutEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Takes every shortcut event before it is delivered, so no command runs.
class ShortcutCatcher : public QObject {
public:
    struct Caught {
        QObject* receiver;
        bool ambiguous;
    };
    std::vector<Caught> caught;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        caught.push_back({watched, static_cast<QShortcutEvent*>(event)->isAmbiguous()});
        return true;
    }
};

QString describe(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o))
        return a->objectName().isEmpty() ? a->text() : a->objectName();
    return o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName() : QString();
}

} // namespace

TEST(Shortcuts, EveryBoundKeyReachesItsCommandAlone) {
    QTemporaryDir config, files;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString path = files.filePath("doc.txt");
    ASSERT_TRUE(cm::test::writeBytes(path, "one two\nthree\n"));
    cm::TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* form = main.OpenFile(path);
    ASSERT_TRUE(form);
    QApplication::setActiveWindow(&main);
    form->editor()->setFocus();
    form->editor()->selectAllText(); // the selection commands are enabled too

    cm::CommandRegistry& registry = main.commands();
    ShortcutCatcher catcher;
    qApp->installEventFilter(&catcher);
    int pressed = 0;
    for (cm::CommandId id : registry.ids()) {
        const QKeySequence key = registry.find(id)->shortcut;
        if (key.isEmpty())
            continue;
        ++pressed;
        catcher.caught.clear();
        QTest::keySequence(form->editor(), key);
        const std::string name = id.str().toStdString() + " " + key.toString().toStdString();
        QAction* own = registry.action(id);
        // A disabled command's key reaches nobody; an enabled one's only the command.
        if (own->isEnabled())
            EXPECT_EQ(catcher.caught.size(), 1u) << name << " reached no command or several";
        for (const ShortcutCatcher::Caught& caught : catcher.caught) {
            EXPECT_FALSE(caught.ambiguous) << name << " is bound twice";
            EXPECT_EQ(caught.receiver, own) << name << " went to " << describe(caught.receiver).toStdString();
        }
    }
    qApp->removeEventFilter(&catcher);
    EXPECT_GT(pressed, 30);
}
