#pragma once
// The Execute menu's programs: console commands captured into the Results
// window and the document, the terminal, launched applications and tools;
// the active file shown in the browser or sent by mail.
#include "platform/shell/feature_module.h"

namespace cm {

class FeatureHost;
struct LaunchPlan;

class ToolsFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;

    void dosCommandToWindow();
    void dosPrompt();
    void launchApplication();
    void launchTool();
    void configureTools();
    void showInBrowser();
    void sendEMail();

private:
    QString activeFileName() const;
    void saveIfChanged(bool wanted);
    void start(const QString& command, const QString& parameters, const QString& dir, bool minimize);

    FeatureHost* m_host = nullptr;
};

} // namespace cm
