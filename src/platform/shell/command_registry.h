#pragma once
// Every menu item, toolbar button and pop-up item is a command registered
// here by its feature: caption, shortcut, icon, hint, when it is enabled and
// what it does. Menus, toolbars and the keyboard page are built from it.
#include <QFlags>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace cm {

// A command's identity, declared once by its feature as a constant:
//   inline constexpr CommandId kFindCommand{"Find1"};
// The name is the designed component name and the action's object name.
struct CommandId {
    const char* name;
    constexpr explicit CommandId(const char* n) : name(n) {}
    QString str() const { return QString::fromLatin1(name); }
    friend bool operator==(CommandId a, CommandId b);
};

// What a command needs of the active document to be enabled.
enum class Need : unsigned {
    Nothing = 0,
    Document = 1 << 0,  // any document
    TextView = 1 << 1,  // a document in its text view
    HexView = 1 << 2,   // a document in its hex view
    Selection = 1 << 3, // a selection in the active view
    Writable = 1 << 4,  // the active view is not read-only
    Modified = 1 << 5,  // the document is modified
};
Q_DECLARE_FLAGS(Needs, Need)
Q_DECLARE_OPERATORS_FOR_FLAGS(Needs)

// The state the rules are evaluated against.
struct CommandContext {
    bool document = false;
    bool textView = false;
    bool hexView = false;
    bool selection = false;
    bool writable = false;
    bool modified = false;
    bool satisfies(Needs needs) const;
};

// A group of items in a menu (see CommandRegistry::declareMenuGroups).
struct MenuGroup {
    QString name;
    bool separated = true; // false: no separator between it and the group before it, when that has items
};

// The editors' pop-up menu, addressed like any other menu.
inline constexpr char kEditorPopupMenu[] = "@EditorPopup";

// Groups of the menus the shell declares, for features to add to.
namespace menu_group {
inline constexpr char kFileOpen[] = "open";
inline constexpr char kFileSave[] = "save";
inline constexpr char kFileSort[] = "sort";
inline constexpr char kFileClose[] = "close";
inline constexpr char kFilePrint[] = "print";
inline constexpr char kFileSystem[] = "system"; // just above Exit
inline constexpr char kFileExit[] = "exit";
inline constexpr char kViewHighlighting[] = "highlighting";
inline constexpr char kViewFonts[] = "fonts";
inline constexpr char kHelpContents[] = "contents";
inline constexpr char kHelpAbout[] = "about";
inline constexpr char kPopupEdit[] = "edit";
} // namespace menu_group

struct Command {
    CommandId id;
    QString caption;
    QKeySequence shortcut = {};
    QString iconName = {}; // freedesktop icon name, for toolbars
    QString hint = {};     // status-bar hint
    Needs needs = Need::Nothing;
    std::function<void()> run = {};
    std::function<bool()> enabled = {}; // an extra rule beside the needs
    std::function<bool()> checked = {}; // set: a check item showing this
};

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    // Actions are added to the window too, so shortcuts work with its menu bar hidden.
    CommandRegistry(QWidget* window, QMenuBar* menuBar);
    ~CommandRegistry() override;

    // Registers a command; registering an id twice is a programming error.
    QAction* add(Command command);
    // The action of a registered command (asserts that it exists).
    QAction* action(CommandId id) const;
    const Command* find(CommandId id) const;
    bool contains(CommandId id) const;
    // Ids in registration order.
    std::vector<CommandId> ids() const;

    // A menu by path, e.g. "&Search" or "&Advanced/&Macros", made on first
    // use; new top-level menus go before "&Window" and "&Help", which stay
    // last; kEditorPopupMenu is the editors' pop-up. objectName is given to
    // a menu the call creates, and a submenu it creates joins group in its parent.
    QMenu* menu(const QString& path, const QString& objectName = {}, const QString& group = {});
    // The groups of a menu, in their order; a menu's owner declares them before
    // anyone adds to them. Groups are kept apart by separators (unless not
    // separated); items without a group follow every group.
    void declareMenuGroups(const QString& path, const QList<MenuGroup>& groups);
    // Adds commands at the end of a group of a menu (none: at the end of the
    // menu); a null id name adds a separator.
    void addToMenu(const QString& path, std::initializer_list<CommandId> ids, const QString& group = {});
    void addSeparator(const QString& path);

    // Re-evaluates every command's enabled and checked state.
    void update(const CommandContext& context);
    const CommandContext& context() const { return m_context; }

private:
    struct Entry;
    struct GroupState {
        MenuGroup group;
        QAction* separator = nullptr; // before its items; shown only between groups
        QAction* first = nullptr;     // its separator or first item; null while empty
    };
    void showGroupSeparators(const QList<GroupState>& states);
    void place(QMenu* menu, QAction* action, const QString& group);
    QWidget* m_window;
    QMenuBar* m_menuBar;
    std::vector<Entry*> m_entries;
    QHash<QString, Entry*> m_byName;
    QHash<QString, QMenu*> m_menus;
    QHash<QMenu*, QList<GroupState>> m_groups;
    CommandContext m_context;
};

// Separator marker for addToMenu.
inline constexpr CommandId kMenuSeparator{nullptr};

} // namespace cm
