/*
 * Declares the command ids of the shell's File, Edit, View, Window and Help menus, and the four
 * feature modules that install those commands. Each CommandId wraps a fixed string and is grouped
 * under the menu it belongs to. Each module keeps references to the objects passed at
 * construction, so those objects must outlive the module. install receives the FeatureHost the
 * module works through.
 */
#pragma once
// The shell's own commands, as feature modules like every other feature:
// the file, edit and window commands and Help's About.
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_module.h"

#include <QList>

// These are used only as pointers here, so forward declarations suffice.
class QAction;
class QMenu;

namespace cm {

// Only references to these appear in this header, so they need no full definition.
class DocumentArea;
class DocumentController;

// &File
inline constexpr CommandId kFileNew{"FileNewItem"};
inline constexpr CommandId kFileOpen{"FileOpenItem"};
inline constexpr CommandId kQuickOpen{"QuickOpen1"};
inline constexpr CommandId kInsertFile{"Insert1"};
inline constexpr CommandId kFileSave{"FileSaveItem"};
inline constexpr CommandId kFileSaveAs{"FileSaveAsItem"};
inline constexpr CommandId kSaveSelectionAs{"SaveSelectionAs"};
inline constexpr CommandId kSaveAll{"SaveAll"};
inline constexpr CommandId kRevertToSaved{"ReverttoSaved"};
inline constexpr CommandId kRename{"Rename1"};
inline constexpr CommandId kCopyFilePathName{"CopyFilePathName1"};
inline constexpr CommandId kClose{"Close1"};
inline constexpr CommandId kCloseAllFiles{"CloseAllFiles"};
inline constexpr CommandId kFileExit{"FileExitItem"};
// &Edit
inline constexpr CommandId kEditUndo{"EditUndoItem"};
inline constexpr CommandId kEditRedo{"EditRedoItem"};
inline constexpr CommandId kEditCut{"EditCutItem"};
inline constexpr CommandId kEditCopy{"EditCopyItem"};
inline constexpr CommandId kEditPaste{"EditPasteItem"};
inline constexpr CommandId kEditSelectAll{"EditSelectAll"};
inline constexpr CommandId kReadOnly{"ReadOnly1"};
// &View
inline constexpr CommandId kIncreaseFont{"FIncrease"};
inline constexpr CommandId kDecreaseFont{"FDecrease"};
inline constexpr CommandId kSetEditorFont{"SetEditorFont"};
inline constexpr CommandId kRestoreFonts{"ViewRestoreFonts"};
// &Window, &Help
inline constexpr CommandId kCascade{"Cascade1"};
inline constexpr CommandId kTileHorizontally{"TileHorizontally1"};
inline constexpr CommandId kTileVertically{"TileVertically1"};
inline constexpr CommandId kMinimizeAll{"MinimizeAll1"};
inline constexpr CommandId kArrangeAll{"ArrangeAll1"};
inline constexpr CommandId kNextWindow{"NextWindow1"};
inline constexpr CommandId kPreviousWindow{"PreviousWindow1"};
// The Window menu's close-all command has a string of its own, distinct from the File menu's
// kCloseAllFiles.
inline constexpr CommandId kCloseAllWindows{"CloseAllFiles2"};
inline constexpr CommandId kAbout{"About1"};

class FileCommands : public FeatureModule {
    Q_OBJECT
public:
    // The controller is held by reference, so it must outlive the module.
    explicit FileCommands(DocumentController& documents) : m_documents(documents) {}
    void install(FeatureHost& host) override;

private:
    DocumentController& m_documents;
};

// The edit commands act on the active document's view, text or hex alike.
class EditCommands : public FeatureModule {
    Q_OBJECT
public:
    // The popup pointer is stored as given, next to the controller reference.
    EditCommands(DocumentController& documents, QMenu* editorPopup)
        : m_documents(documents), m_editorPopup(editorPopup) {}
    void install(FeatureHost& host) override;

private:
    DocumentController& m_documents;
    QMenu* m_editorPopup;
};

// The editors' font commands of the View menu.
class ViewCommands : public FeatureModule {
    Q_OBJECT
public:
    explicit ViewCommands(DocumentController& documents) : m_documents(documents) {}
    void install(FeatureHost& host) override;

private:
    DocumentController& m_documents;
};

class WindowCommands : public FeatureModule {
    Q_OBJECT
public:
    // The area and the controller are both held by reference, so both must outlive the module.
    WindowCommands(DocumentArea& area, DocumentController& documents) : m_area(area), m_documents(documents) {}
    void install(FeatureHost& host) override;

private:
    void fillWindowList(QMenu* menu);

    DocumentArea& m_area;
    DocumentController& m_documents;
    QList<QAction*> m_windowList; // the list's items in the Window menu, with its separator
};

} // namespace cm
