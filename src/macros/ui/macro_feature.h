#pragma once
// The Macro menu: record, pause, stop, play, play N times, clear, load,
// save and edit the active document's macro; the macros played on file
// load and save; the warning when a window with a macro closes.
#include "macros/core/macro_settings.h"
#include "platform/shell/feature_module.h"

#include <QPointer>

#include <map>
#include <memory>

class QWidget;

namespace cm {

class DocumentMacro;
class DocumentWindow;
class Editor;
class FeatureHost;

class MacroFeature : public FeatureModule {
    Q_OBJECT
public:
    MacroFeature();
    ~MacroFeature() override;
    void install(FeatureHost& host) override;
    void shutdown() override;

    const MacroSettings& settings() const { return m_settings; }
    void setSettings(const MacroSettings& settings) { m_settings = settings; }
    // The document's recorder, attached on first use.
    DocumentMacro* macroOf(DocumentWindow* document);

    // Plays a macro file from a player of its own, times times, on the
    // document's text view; nothing when the file is not set or missing.
    static void runFileMacro(DocumentMacro& macro, const QString& file, qint64 times, QWidget* waitParent);

private:
    void registerCommands();
    void attach(DocumentWindow* document);
    void closeWarning(DocumentWindow* document);
    // The active document's macro after the text-command guard.
    DocumentMacro* activeMacro();
    DocumentMacro* activeMacroQuiet();
    bool activeStateIs(std::initializer_list<int> states);
    void saveMacroAs(DocumentMacro& macro, QWidget* parent);

    void record();
    void pause();
    void stop();
    void play();
    void playMore();
    void clear();
    void load();
    void save();
    void edit();
    void setLoadSave();

    FeatureHost* m_host = nullptr;
    MacroSettings m_settings;
    std::map<const Editor*, std::unique_ptr<DocumentMacro>> m_macros;
};

} // namespace cm
