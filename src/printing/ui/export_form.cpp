/*
 * A dialog asking whether text copied to the clipboard should be HTML or RTF. The two radio
 * buttons share one group box, so they are exclusive. exportAs and setExportAs map the choice to 0
 * for HTML and 1 for RTF.
 */
#include "printing/ui/export_form.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cm {

ExportForm::ExportForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(tr("Export Format"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Choose the format that will be used to copy the text to the clipboard. "
                               "You can later paste it into the adequate editor."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* group = new QGroupBox(tr("Export as..."), this);
    group->setObjectName(QStringLiteral("ExportAs"));
    auto* groupLayout = new QVBoxLayout(group);
    m_html = new QRadioButton(tr("HyperText Markup Language (HTML)"), group);
    m_rtf = new QRadioButton(tr("Rich Text Format (RTF)"), group);
    // HTML is checked at start, so one option is always selected.
    m_html->setChecked(true);
    groupLayout->addWidget(m_html);
    groupLayout->addWidget(m_rtf);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 360 and the height is taken from the layout's hint.
    resize(360, sizeHint().height());
}

int ExportForm::exportAs() const {
    // Any state other than RTF checked reads as 0.
    return m_rtf->isChecked() ? 1 : 0;
}

// Any index other than 1, including out-of-range values, selects HTML.
void ExportForm::setExportAs(int index) {
    (index == 1 ? m_rtf : m_html)->setChecked(true);
}

} // namespace cm
