/*
 * A modal dialog offering three radio choices for ending the session, with OK and Cancel. The
 * buttons' ids 0 to 2 are the SessionEnd values in order, so choice converts the checked id
 * straight to the enum.
 */
#include "appearance/ui/shutdown_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cm {

TShutDownForm::TShutDownForm(QWidget* parent) : QDialog(parent), m_choices(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("ShutDownForm"));
    setWindowTitle(tr("Exit Windows"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    EW = new QGroupBox(this);
    EW->setObjectName(QStringLiteral("EW"));
    auto* group = new QVBoxLayout(EW);
    const QString captions[] = {tr("Logoff user only"), tr("Logoff user and reboot system"),
                                tr("Logoff user and shutdown system")};
    // The caption order must match SessionEnd: Logoff, Reboot, Shutdown.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(captions[i], EW);
        group->addWidget(radio);
        m_choices->addButton(radio, i);
    }
    // Logoff starts checked, so in the exclusive group checkedId never returns -1.
    m_choices->button(0)->setChecked(true);
    layout->addWidget(EW);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Pressing Enter accepts the dialog.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

SessionEnd TShutDownForm::choice() const {
    return SessionEnd(m_choices->checkedId());
}

} // namespace cm
