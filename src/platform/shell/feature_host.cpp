/*
 * Default implementations of two FeatureHost services: a side panel page shown as its own left
 * dock, and the guard that text commands use to reach the active editor.
 */
#include "platform/shell/feature_host.h"

#include "platform/shell/document_window.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMessageBox>

namespace cm {

void FeatureHost::addSidePanelPage(const QString& id, const QString& title, QWidget* page) {
    auto* dock = new QDockWidget(title, window());
    // The page id becomes the dock's object name.
    dock->setObjectName(id);
    dock->setWidget(page);
    addDock(dock, Qt::LeftDockWidgetArea);
}

Editor* FeatureHost::activeTextEditor() {
    DocumentWindow* document = activeDocument();
    // Without a document, the command only beeps.
    if (!document) {
        QApplication::beep();
        return nullptr;
    }
    if (document->isHexView()) {
        QMessageBox::information(window(), QObject::tr("Warning"),
                                 QObject::tr("You cannot use this feature in the hex editor."));
        return nullptr;
    }
    return document->editor();
}

} // namespace cm
