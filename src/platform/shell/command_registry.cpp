#include "platform/shell/command_registry.h"

#include "platform/shell/own_icons.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <cstring>

namespace cm {

bool operator==(CommandId a, CommandId b) {
    if (!a.name || !b.name)
        return a.name == b.name;
    return std::strcmp(a.name, b.name) == 0;
}

bool CommandContext::satisfies(Needs needs) const {
    if (needs.testFlag(Need::Document) && !document)
        return false;
    if (needs.testFlag(Need::TextView) && !textView)
        return false;
    if (needs.testFlag(Need::HexView) && !hexView)
        return false;
    if (needs.testFlag(Need::Selection) && !selection)
        return false;
    if (needs.testFlag(Need::Writable) && !writable)
        return false;
    if (needs.testFlag(Need::Modified) && !modified)
        return false;
    return true;
}

struct CommandRegistry::Entry {
    Command command;
    QAction* action;
};

CommandRegistry::CommandRegistry(QWidget* window, QMenuBar* menuBar)
    : QObject(window), m_window(window), m_menuBar(menuBar) {}

CommandRegistry::~CommandRegistry() {
    for (Entry* e : m_entries)
        delete e;
}

QAction* CommandRegistry::add(Command command) {
    const QString name = command.id.str();
    Q_ASSERT_X(!m_byName.contains(name), "CommandRegistry::add", qPrintable(name));
    auto* a = new QAction(command.caption, m_window);
    a->setObjectName(name);
    if (!command.shortcut.isEmpty())
        a->setShortcut(command.shortcut);
    if (!command.hint.isEmpty())
        a->setStatusTip(command.hint);
    if (!command.iconName.isEmpty())
        a->setIcon(commandIcon(command.iconName));
    if (command.checked)
        a->setCheckable(true);
    m_window->addAction(a);
    if (command.run)
        connect(a, &QAction::triggered, this, [run = command.run] { run(); });
    auto* entry = new Entry{std::move(command), a};
    m_entries.push_back(entry);
    m_byName.insert(name, entry);
    return a;
}

const Command* CommandRegistry::find(CommandId id) const {
    Entry* e = m_byName.value(id.str());
    return e ? &e->command : nullptr;
}

bool CommandRegistry::contains(CommandId id) const {
    return m_byName.contains(id.str());
}

QAction* CommandRegistry::action(CommandId id) const {
    Entry* e = m_byName.value(id.str());
    Q_ASSERT_X(e, "CommandRegistry::action", id.name);
    return e ? e->action : nullptr;
}

std::vector<CommandId> CommandRegistry::ids() const {
    std::vector<CommandId> out;
    out.reserve(m_entries.size());
    for (const Entry* e : m_entries)
        out.push_back(e->command.id);
    return out;
}

QMenu* CommandRegistry::menu(const QString& path, const QString& objectName) {
    if (QMenu* m = m_menus.value(path))
        return m;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QMenu* made = nullptr;
    if (slash >= 0) {
        made = menu(path.left(slash))->addMenu(path.mid(slash + 1));
    } else {
        made = new QMenu(path, m_menuBar);
        // &Window and &Help stay last, in that order.
        const QString window = QStringLiteral("&Window");
        const QString help = QStringLiteral("&Help");
        QMenu* next = nullptr;
        if (path != help)
            next = path == window ? m_menus.value(help) : m_menus.value(window, m_menus.value(help));
        m_menuBar->insertMenu(next ? next->menuAction() : nullptr, made);
    }
    if (!objectName.isEmpty())
        made->setObjectName(objectName);
    m_menus.insert(path, made);
    return made;
}

void CommandRegistry::addToMenu(const QString& path, std::initializer_list<CommandId> ids) {
    QMenu* m = menu(path);
    for (CommandId id : ids) {
        if (!id.name)
            m->addSeparator();
        else
            m->addAction(action(id));
    }
}

void CommandRegistry::addSeparator(const QString& path) {
    menu(path)->addSeparator();
}

void CommandRegistry::update(const CommandContext& context) {
    m_context = context;
    for (Entry* e : m_entries) {
        const Command& c = e->command;
        const bool on = context.satisfies(c.needs) && (!c.enabled || c.enabled());
        e->action->setEnabled(on);
        if (c.checked)
            e->action->setChecked(c.checked());
    }
}

} // namespace cm
