#pragma once
// Every document flow of the shell: new, open, save, save as, save all,
// revert, rename, insert, save selection, close, close all, and the check
// for files deleted behind our back. The main window only hands it the
// parts it works with; its commands (file_commands.cpp) call into it.
#include "app/core/close_decision.h"
#include "app/core/recent_list.h"
#include "app/ui/document_highlighting.h"
#include "app/ui/edit_form.h"
#include "platform/documents/deleted_file_check.h"
#include "platform/documents/document_files.h"

#include <QObject>
#include <functional>

class QFileDialog;
class QMenu;

namespace cm {

class DocumentArea;
class Editor;
class FeatureHost;
class IniFile;
class PositionList;
struct QuickSettings;
struct ShellSettings;

class DocumentController : public QObject, public EditFormHost, public FontSizes {
    Q_OBJECT
public:
    // What the flows work with; everything outlives the controller.
    struct Parts {
        QWidget* window;
        DocumentArea& area;
        FeatureHost& host;
        IniFile& settingsFile;
        const ShellSettings& settings;
        const QuickSettings& quick;
        PositionList& positions;
        Editor* editTemplate; // new windows copy its options
        QMenu* editorPopup;   // the editors' context menu
        std::function<void(const QString&)> reportUnexpectedError;
    };
    explicit DocumentController(Parts parts, QObject* parent = nullptr);

    TEditForm* activeDocument() const;
    QList<TEditForm*> documents() const;

    // --- opening ---
    TEditForm* newDocument();
    // The one way in for every file; null when it could not be opened.
    // preloaded: the file's bytes, already read (the drop loader).
    TEditForm* open(const QString& fileName, const QByteArray* preloaded = nullptr);
    void openWithDialog();
    // The open dialog's settings (several files, detail view, its size).
    static void prepareOpenDialog(QFileDialog& dialog);
    void quickOpen();
    // Files dropped on an editor load behind the "Please wait" window.
    void loadDropped(const QStringList& files);

    // --- saving ---
    // Save (Save As for an untitled document); false when refused or failed.
    bool save(TEditForm& form);
    bool saveAs(TEditForm& form);
    // The common save step, text or hex: the write step with its questions.
    bool saveTo(TEditForm& form, const QString& targetName, bool makeBackup);
    void saveAll();
    void saveSelectionAs(TEditForm& form);
    void revert(TEditForm& form);
    // Reads the file again into the text view, without questions; false when it could not be read.
    bool reload(TEditForm& form);
    void rename(TEditForm& form);
    void insertFile(TEditForm& form);

    // --- closing ---
    // Asks about every modified document; true when all may close (then
    // they are approved and their positions recorded).
    bool mayCloseAll();
    // Closes one document after its question; false when it stays.
    bool close(TEditForm& form);
    void closeAll();
    void checkDeletedFiles();

    // Template options, special colours and (when asked) the template highlighter.
    void applyTemplate(TEditForm& form, bool withHighlighter);
    DocumentHighlighting& highlighting() { return m_highlighting; }
    RecentList& recentFiles() { return m_recentFiles; }
    void setRecentMenu(QMenu* menu);
    void refreshRecentMenu();

    // FontSizes: the template's size applied to every document, or one hex size for all.
    int textFontSize() const override;
    void setTextFontSize(int points) override;
    void setHexFontSize(int points) override;

    // "Set Editor &Font...": every open document's editor, not the template,
    // so new documents and the next start keep the template's font.
    void setEditorFontEverywhere(const QFont& font);
    // "&Restore Default Fonts": Courier New 10 for the template, every
    // document's editor and every hex view.
    void restoreDefaultFonts();

    // EditFormHost
    bool mayClose(TEditForm& form) override;
    void hexViewCreated(HexEdit& hex) override;
    void hexViewClosing(const HexEdit& hex) override;

signals:
    // A document's status changed (the shell refreshes panels and commands).
    void documentStatusChanged(cm::TEditForm* form);

private:
    void raiseWindow();
    // The new-window sequence, for every way a document comes in.
    TEditForm* createWindow();
    void showWindow(TEditForm* form);
    TEditForm* openText(const QString& name, const QByteArray* preloaded);
    TEditForm* openHex(const QString& name);
    void opened(TEditForm* form);
    void saved(TEditForm& form, const QString& targetName);
    SaveAnswer askSaveQuestion(TEditForm& form);
    void recordPosition(const TEditForm& form);

    Parts m_parts;
    DocumentHighlighting m_highlighting;
    RecentList m_recentFiles{10};
    UntitledCounter m_untitledCounter;
    DeletedFileCheck m_deletedCheck;
    QMenu* m_recentMenu = nullptr;
};

} // namespace cm
