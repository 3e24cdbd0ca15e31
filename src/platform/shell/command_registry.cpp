/*
 * Keeps every registered command with its QAction, and builds menus by path from those actions.
 * add() owns each command in an Entry listed by registration order and indexed by id name; menu()
 * makes menus on demand and caches them by path; place() puts actions into named groups of a menu,
 * keeping separators between groups; update() re-derives each action's enabled and checked state
 * from a CommandContext. Menu groups should be declared with declareMenuGroups() before features
 * add to them, since groups first met in place() are appended after the declared ones.
 */
#include "platform/shell/command_registry.h"

#include "platform/shell/own_icons.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace cm {

// Two null names are equal; a null name never equals a non-null one; otherwise the characters are
// compared.
bool operator==(CommandId a, CommandId b) {
    if (!a.name || !b.name)
        return a.name == b.name;
    return std::strcmp(a.name, b.name) == 0;
}

// Every flag set in needs must hold in the context; Need::Nothing sets none, so it is always
// satisfied.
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

// Entries are owned here; their actions are children of the window and are deleted with it.
CommandRegistry::~CommandRegistry() {
    for (Entry* e : m_entries)
        delete e;
}

QAction* CommandRegistry::add(Command command) {
    const QString name = command.id.str();
    // The assert only fires in debug builds.
    Q_ASSERT_X(!m_byName.contains(name), "CommandRegistry::add", qPrintable(name));
    auto* a = new QAction(command.caption, m_window);
    a->setObjectName(name);
    if (!command.shortcut.isEmpty())
        a->setShortcut(command.shortcut);
    if (!command.hint.isEmpty())
        a->setStatusTip(command.hint);
    if (!command.iconName.isEmpty())
        a->setIcon(commandIcon(command.iconName));
    // Only commands with a checked rule become check items; update() sets their state.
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

QMenu* CommandRegistry::menu(const QString& path, const QString& objectName, const QString& group) {
    // A cached path returns at once, so objectName and group only apply when this call creates the
    // menu.
    if (QMenu* m = m_menus.value(path))
        return m;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QMenu* made = nullptr;
    if (path == QLatin1String(kEditorPopupMenu)) {
        made = new QMenu(m_window);
    } else if (slash >= 0) {
        // The parent is made (recursively) without an object name and joins no group of its own
        // parent.
        QMenu* parent = menu(path.left(slash));
        made = new QMenu(path.mid(slash + 1), parent);
        place(parent, made->menuAction(), group);
    } else {
        made = new QMenu(path, m_menuBar);
        // &Window and &Help stay last, in that order.
        const QString window = QStringLiteral("&Window");
        const QString help = QStringLiteral("&Help");
        QMenu* next = nullptr;
        // With both "&Window" and "&Help" present, "&Search" goes before "&Window", "&Window"
        // before "&Help", and "&Help" is appended at the end; with neither present, the menu is
        // appended.
        if (path != help)
            next = path == window ? m_menus.value(help) : m_menus.value(window, m_menus.value(help));
        m_menuBar->insertMenu(next ? next->menuAction() : nullptr, made);
    }
    if (!objectName.isEmpty())
        made->setObjectName(objectName);
    m_menus.insert(path, made);
    return made;
}

void CommandRegistry::declareMenuGroups(const QString& path, const QList<MenuGroup>& groups) {
    QList<GroupState>& states = m_groups[menu(path)];
    for (const MenuGroup& g : groups)
        states.append(GroupState{g});
}

void CommandRegistry::place(QMenu* menu, QAction* action, const QString& group) {
    // A menu without declared groups gets an empty list here.
    QList<GroupState>& states = m_groups[menu];
    auto at = std::find_if(states.begin(), states.end(), [&](const GroupState& s) { return s.group.name == group; });
    if (at == states.end()) {
        // A menu without declared groups stays a plain list.
        if (group.isEmpty() && states.isEmpty()) {
            menu->addAction(action);
            return;
        }
        // A group not declared is appended as separated; with states [open, save, ""], a new "x"
        // becomes [open, save, "", x] and the rotate below makes it [open, save, x, ""].
        states.append(GroupState{{group, true}});
        at = states.end() - 1;
        // Items without a group follow every group.
        auto unnamed = std::find_if(states.begin(), at, [](const GroupState& s) { return s.group.name.isEmpty(); });
        if (unnamed != at) {
            std::rotate(unnamed, at, states.end());
            at = unnamed;
        }
    }
    // At the end of the group: before the first action of the next group that has any.
    QAction* before = nullptr;
    // Null before means the action is appended at the end of the menu.
    for (auto next = at + 1; next != states.end() && !before; ++next)
        before = next->first;
    // A group's separator is created with its first item and stands before it, so later items of
    // the group are inserted after it.
    if (!at->first) {
        at->separator = new QAction(menu);
        at->separator->setSeparator(true);
        menu->insertAction(before, at->separator);
        at->first = at->separator;
    }
    menu->insertAction(before, action);
    showGroupSeparators(states);
}

// A group's separator shows only when an earlier group has items and either the group is separated
// or the group just before it is empty; the first group with items never shows one. With [a, b not
// separated], both holding items, b's separator stays hidden.
void CommandRegistry::showGroupSeparators(const QList<GroupState>& states) {
    bool itemsBefore = false;
    bool previousEmpty = true;
    for (const GroupState& s : states) {
        if (!s.first) {
            previousEmpty = true;
            continue;
        }
        s.separator->setVisible(itemsBefore && (s.group.separated || previousEmpty));
        itemsBefore = true;
        previousEmpty = false;
    }
}

void CommandRegistry::addToMenu(const QString& path, std::initializer_list<CommandId> ids, const QString& group) {
    QMenu* m = menu(path);
    for (CommandId id : ids) {
        // A separator from a null id is placed like an item, at the end of the group;
        // showGroupSeparators() does not manage it.
        if (!id.name) {
            auto* separator = new QAction(m);
            separator->setSeparator(true);
            place(m, separator, group);
        } else {
            // action() asserts that the id was registered with add().
            place(m, action(id), group);
        }
    }
}

void CommandRegistry::addSeparator(const QString& path) {
    addToMenu(path, {kMenuSeparator});
}

void CommandRegistry::update(const CommandContext& context) {
    m_context = context;
    for (Entry* e : m_entries) {
        const Command& c = e->command;
        // A command without an extra rule is enabled by its needs alone.
        const bool on = context.satisfies(c.needs) && (!c.enabled || c.enabled());
        e->action->setEnabled(on);
        if (c.checked)
            e->action->setChecked(c.checked());
    }
}

} // namespace cm
