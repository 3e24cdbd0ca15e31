/*
 * Builds the modal About dialog: the window icon, the name and version labels, and two memory
 * figures. The figures are read from /proc/meminfo once, when the dialog is constructed. Its
 * single OK button accepts the dialog.
 */
#include "app/ui/about_form.h"

#include "app/core/memory_info.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cm {

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About Calamint"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("Calamint"), this), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(tr("Version 2.0"), this), 0, Qt::AlignHCenter);
    // The figures are a snapshot taken at construction and do not update while the dialog is open;
    // a value that could not be read shows as an empty label.
    const MemoryInfo memory = readMemoryInfo();
    // Created without a parent; addLayout below gives it to the vertical layout.
    auto* figures = new QFormLayout;
    auto* total = new QLabel(formatKilobytes(memory.totalBytes), this);
    // The object names let the two labels be found by name, e.g. through findChild.
    total->setObjectName(QStringLiteral("TotalMemory"));
    auto* available = new QLabel(formatKilobytes(memory.availableBytes), this);
    available->setObjectName(QStringLiteral("FreeMemory"));
    figures->addRow(tr("Total Physical Memory:"), total);
    figures->addRow(tr("Physical Memory Free:"), available);
    layout->addLayout(figures);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace cm
