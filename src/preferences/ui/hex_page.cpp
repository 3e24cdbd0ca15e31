// The "Hex" page: the hex menu's groups and check marks.
#include "platform/shell/command_registry.h"
#include "preferences/ui/pref_pages.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

namespace cm {

namespace {
// One combo on the page standing for a group of menu commands; entries[i] is the caption of
// items[i].
struct HexList {
    const char* name;
    const char* caption;
    QStringList entries;
    QList<CommandId> items;
    int unchecked; // shown when no item of the group is checked
};

// Order matters: makeHexPage's run step takes entry 0 as the scroll bars. The print layout shows
// index 1, C style, when none of its items is checked.
QList<HexList> hexLists() {
    using C = CommandId;
    return {
        {"SBars",
         QT_TR_NOOP("Scroll bars:"),
         {QStringLiteral("Both"), QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("None")},
         {C("HSBoth"), C("HSHoriz"), C("HSVert"), C("HSNone")},
         0},
        {"LineSizeCombo",
         QT_TR_NOOP("Line &size:"),
         {QStringLiteral("16 bytes per line"), QStringLiteral("32 bytes per line"),
          QStringLiteral("64 bytes per line")},
         {C("B16"), C("B32"), C("B64")},
         0},
        {"ColumnWidthCombo",
         QT_TR_NOOP("&Column width:"),
         {QStringLiteral("1 byte per column"), QStringLiteral("2 bytes per column"),
          QStringLiteral("4 bytes per column")},
         {C("C1"), C("C2"), C("C4")},
         0},
        {"CaretStyleCombo",
         QT_TR_NOOP("Ca&ret style:"),
         {QStringLiteral("Full block"), QStringLiteral("Left line"), QStringLiteral("Bottom line")},
         {C("CFull"), C("CLeft"), C("CBottom")},
         0},
        {"OffsetDisplayCombo",
         QT_TR_NOOP("&Offset display:"),
         {QStringLiteral("Hexadecimal"), QStringLiteral("Hexadecimal (C style)"),
          QStringLiteral("Hexadecimal (Delphi style)"), QStringLiteral("Decimal"), QStringLiteral("Octal"),
          QStringLiteral("None")},
         {C("OHex"), C("OHexC"), C("OHexDelphi"), C("ODecimal"), C("OOCtal"), C("ONone")},
         0},
        {"TranslationCombo",
         QT_TR_NOOP("&Translation:"),
         {QStringLiteral("ANSI"), QStringLiteral("ASCII 7 bit"), QStringLiteral("DOS 8 bit"), QStringLiteral("Mac"),
          QStringLiteral("IBM EDCBIC CP 38")},
         {C("TAnsi"), C("TAscii"), C("TDos"), C("TMac"), C("TIbm")},
         0},
        // All five print layouts: offering three turned a C-style or Delphi-style
        // choice into octal on every OK.
        {"HPLayout",
         QT_TR_NOOP("&Hex print layout:"),
         {QStringLiteral("Hexadecimal"), QStringLiteral("Hexadecimal (C style)"),
          QStringLiteral("Hexadecimal (Delphi style)"), QStringLiteral("Decimal"), QStringLiteral("Octal")},
         {C("Hex1"), C("Hex_C"), C("Hex_Delphi"), C("Decimal1"), C("Octal1")},
         1},
    };
}

// False for an id that is not registered, so a missing command counts as unchecked.
bool isChecked(CommandRegistry& commands, CommandId id) {
    return commands.contains(id) && commands.action(id)->isChecked();
}

// Checks the item and runs its command (also when it is checked already).
void runItem(CommandRegistry& commands, CommandId id) {
    // Ids that are not registered are skipped silently.
    if (!commands.contains(id))
        return;
    QAction* a = commands.action(id);
    if (a->isEnabled()) {
        if (a->isCheckable())
            a->setChecked(false); // trigger() checks it again
        a->trigger();
    } else {
        // A disabled command cannot run, so only its mark is set and the choice still shows.
        a->setChecked(true);
    }
}

// A check mark only: the command runs when the mark changes and it can run.
void setMark(CommandRegistry& commands, CommandId id, bool on) {
    if (!commands.contains(id))
        return;
    QAction* a = commands.action(id);
    // Unchanged marks are left alone, so their commands do not run.
    if (a->isChecked() == on)
        return;
    if (a->isEnabled())
        a->trigger();
    // trigger() may leave the mark unchanged (disabled or not checkable), so the wanted state is
    // forced here.
    if (a->isChecked() != on)
        a->setChecked(on);
}
} // namespace

// Reads the current menu state into values owned by shared pointers. The closures pushed to runs
// keep those values alive, so the pointers given to b stay valid as long as the closures exist.
QWidget* makeHexPage(CommandRegistry& commands, QuickMarks& quick, StoreSteps& stores, StoreSteps& runs,
                     bool hasDocument) {
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    CommandRegistry* registry = &commands;
    QList<std::function<void()>> lists;
    for (const HexList& list : hexLists()) {
        // The last checked item wins; e.g. with B32 checked the combo shows index 1. With none
        // checked it shows the group's unchecked index.
        int index = list.unchecked;
        for (int i = 0; i < list.items.size(); ++i)
            if (isChecked(commands, list.items[i]))
                index = i;
        auto chosen = std::make_shared<int>(index);
        b.list(list.name, QObject::tr(list.caption), list.entries, chosen.get());
        // value() turns an index out of range, e.g. -1, into the group's first item.
        lists << [registry, items = list.items, chosen] { runItem(*registry, items.value(*chosen, items.first())); };
    }
    struct Mark {
        const char* name;
        const char* caption;
        CommandId id;
    };
    const Mark marks[] = {{"ShowGrid", QT_TR_NOOP("S&how hex grid"), CommandId("ViewShowHexGrid")},
                          {"ShowMarkers", QT_TR_NOOP("S&how markers"), CommandId("ViewShowMarkers")},
                          {"MaskWhite", QT_TR_NOOP("&Mask whitespaces"), CommandId("ViewMaskWhitespaces")},
                          {"HAutoCaret", QT_TR_NOOP("Auto &caret style"), CommandId("CAuto")}};
    QList<std::function<void()>> markRuns;
    for (const Mark& m : marks) {
        // Each mark starts from its command's current check state.
        auto value = std::make_shared<bool>(isChecked(commands, m.id));
        b.check(m.name, QObject::tr(m.caption), value.get());
        markRuns << [registry, id = m.id, value] { setMark(*registry, id, *value); };
    }
    b.check("Hex2Txt", QObject::tr("&Ask before converting hex to text"), &quick.hex2Text);

    auto* colors = new QPushButton(QObject::tr("Set Colors..."), page);
    colors->setObjectName(QStringLiteral("SetColorsBtn"));
    // Shown only when there is a document. Clicking runs the command at once, not on OK.
    colors->setVisible(hasDocument);
    QObject::connect(colors, &QPushButton::clicked, colors, [registry] {
        const CommandId id("ViewSetColors");
        if (registry->contains(id))
            registry->action(id)->trigger();
    });
    // An empty label puts the button alone in its row.
    b.row({}, colors);

    // Scroll bars, auto caret style, the other lists, then the three marks.
    runs.push_back([lists, markRuns] {
        // lists[0] is the scroll bars and markRuns[3] is auto caret style, so this relies on the
        // order of hexLists() and marks; reordering either one runs the wrong commands.
        lists[0]();
        markRuns[3]();
        for (int i = 1; i < lists.size(); ++i)
            lists[i]();
        // The first three marks: hex grid, markers and masked whitespaces.
        for (int i = 0; i < 3; ++i)
            markRuns[i]();
    });
    return page;
}

} // namespace cm
