/*
 * Adds an ASCII chart command and a File List side panel to the host, and saves the panel's
 * settings when the feature shuts down. The chart window is created on first use and reused after
 * that. It asks the host for the active editor each time it needs one, so it follows document
 * switches. The panel is placed once, at the folder of the first titled document to become active.
 */
#include "utilities/ui/utilities_feature.h"

#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "utilities/ui/ascii_chart_window.h"
#include "utilities/ui/file_list_panel.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace cm {

inline constexpr CommandId kAsciiChart{"ASCII_Chart"};

FileListPanel* UtilitiesFeature::fileList() const {
    return m_fileList;
}

void UtilitiesFeature::install(FeatureHost& host) {
    m_host = &host;
    host.commands().add({.id = kAsciiChart,
                         .caption = tr("&ASCII Chart..."),
                         .iconName = QStringLiteral("accessories-character-map"),
                         .hint = tr("Shows the ASCII chart"),
                         .needs = Need::Document,
                         .run = [this] { showChart(); }});
    host.commands().addToMenu(QStringLiteral("&Advanced"), {kAsciiChart});

    // The panel is parented to the host window.
    m_fileList = new FileListPanel(host.window());
    FileListSettings settings;
    // Stored settings are loaded into defaults, then applied before the panel is shown.
    loadFileListSettings(settings, host.settingsFile());
    m_fileList->applySettings(settings);
    m_fileList->setOpenFile([this](const QString& path) { m_host->openFile(path); });
    host.addSidePanelPage(QStringLiteral("Sheet1"), tr("File List"), m_fileList);
    // The panel starts where the user works: the folder of the first document
    // that comes up (the last session's, or the first opened), else as stored.
    connect(&host, &FeatureHost::activeDocumentChanged, this, [this](DocumentWindow* document) {
        // Untitled documents have no folder, so they are skipped; once placed, the panel is never
        // moved again.
        if (m_fileListPlaced || !m_fileList || !document || document->isUntitled())
            return;
        m_fileListPlaced = true;
        m_fileList->setPath(QFileInfo(document->fileName()).absolutePath());
    });
}

void UtilitiesFeature::showChart() {
    DocumentWindow* document = m_host->activeDocument();
    // With no active document, the command does nothing.
    if (!document)
        return;
    // A hex view gets a warning and no chart.
    if (document->isHexView()) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("You cannot use this feature in the hex editor."));
        return;
    }
    // QPointer goes null if the window was deleted, and then a new window is created.
    if (!m_chart) {
        m_chart = new AsciiChartWindow(
            m_host->settingsFile(),
            [this]() -> Editor* {
                // Asked at each use: no active document, or one in hex view, gives a null editor.
                DocumentWindow* d = m_host->activeDocument();
                return d && !d->isHexView() ? d->editor() : nullptr;
            },
            m_host->window());
    }
    // show() alone leaves a minimized window minimized.
    if (m_chart->isMinimized())
        m_chart->showNormal();
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
}

void UtilitiesFeature::shutdown() {
    // Without a panel there are no settings to save.
    if (!m_fileList)
        return;
    saveFileListSettings(m_fileList->settings(), m_host->settingsFile());
    // The file is written right after the settings are stored.
    m_host->settingsFile().save();
}

} // namespace cm
