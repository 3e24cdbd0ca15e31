/*
 * Status bar made of one sunken plain-text label per panel, indexed by the MainStatusBar panel
 * constants, with the Hint panel stretching on the left and the others added as permanent widgets.
 * setPanel and panel ignore out-of-range indices, and mouse releases on the caret and mode panels
 * become signals through the event filter.
 */
#include "app/ui/main_status_bar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace cm {

namespace {
constexpr int PanelWidths[MainStatusBar::PanelCount] = {130, 50, 75, 100, 30, 40, 75, 25, 175, 30, 38, 110};
} // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(PanelWidths[i]);
        label->setTextFormat(Qt::PlainText);
        if (i == Hint) {
            addWidget(label, 1);
        } else {
            // Grows for long texts (a caret on line 2,000,001) instead of cutting them.
            label->setMinimumWidth(PanelWidths[i]);
            addPermanentWidget(label);
        }
        m_panels[i] = label;
    }
    m_panels[Caret]->installEventFilter(this);
    m_panels[Mode]->installEventFilter(this);
    m_panels[Caret]->setAlignment(Qt::AlignCenter);
    setPanel(Hint, tr("Ready"));
}

void MainStatusBar::setPanel(int panel, const QString& text) {
    // The label is only touched when its text actually changes.
    if (panel >= 0 && panel < PanelCount && m_panels[panel]->text() != text)
        m_panels[panel]->setText(text);
}

QString MainStatusBar::panel(int panel) const {
    return panel >= 0 && panel < PanelCount ? m_panels[panel]->text() : QString();
}

void MainStatusBar::setHintWidth(int width) {
    // The hint takes what the other panels leave; a minimum wider than that
    // would push the last panels out of the window.
    m_panels[Hint]->setMinimumWidth(qBound(20, width, PanelWidths[Hint]));
}

void MainStatusBar::clearDocumentPanels() {
    // Clears the panels from Modified to LastModified by index, plus Encoding.
    for (int i = Modified; i <= LastModified; ++i)
        setPanel(i, {});
    setPanel(Encoding, {});
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_panels[Caret])
            emit caretPanelClicked();
        else if (watched == m_panels[Mode])
            emit modePanelClicked();
    }
    // The event is passed on after the signal, so the panel still handles the release normally.
    return QStatusBar::eventFilter(watched, event);
}

} // namespace cm
