/*
 * Builds the highlighter submenu from a registry's sorted language list, with "(none)" first. The
 * items form one exclusive group, and each item carries its language name in its data. The
 * three-argument overload uses the program-wide registry.
 */
#include "platform/highlight/highlighter_menu.h"
#include "platform/highlight/highlighter_registry.h"

#include <QActionGroup>
#include <QMenu>

namespace cm {

void fillHighlighterMenu(QMenu* menu, const QString& current, const std::function<void(const QString&)>& onChosen,
                         const HighlighterRegistry& registry) {
    menu->clear();
    // clear() leaves the old QActionGroup children behind, so each refill deletes them here;
    // otherwise groups would pile up on the menu.
    for (QActionGroup* g : menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        delete g;
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    auto add = [&](const QString& caption, const QString& language, bool checked) {
        // A single "&" would become a mnemonic marker, so it is doubled to show literally; the
        // data keeps the raw name.
        QAction* a = menu->addAction(QString(caption).replace(u'&', QStringLiteral("&&")));
        a->setCheckable(true);
        a->setChecked(checked);
        a->setData(language);
        group->addAction(a);
        // onChosen is captured by copy so the callback outlives this call; using the menu as the
        // context drops the connection when the menu is destroyed.
        QObject::connect(a, &QAction::triggered, menu, [a, onChosen] {
            if (onChosen)
                onChosen(a->data().toString());
        });
    };
    add(QStringLiteral("(none)"), QString(), current.isEmpty());
    for (const QString& name : registry.highlighterList())
        add(name, name, !current.isEmpty() && name.compare(current, Qt::CaseInsensitive) == 0);
}

void fillHighlighterMenu(QMenu* menu, const QString& current, const std::function<void(const QString&)>& onChosen) {
    fillHighlighterMenu(menu, current, onChosen, highlighters());
}

} // namespace cm
