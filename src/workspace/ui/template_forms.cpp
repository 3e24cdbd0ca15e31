/*
 * Two dialogs over one TemplateStore. TemplateForm shows one slot at a time: picking a slot in the
 * combo reads its name and lines into the editors, and Save writes the editors back to that same
 * slot. Clear only empties the editors, so the store changes only on Save. InsTempForm lists each
 * name the store returns, with its slot text, and reports the current row as the chosen slot. It
 * does so through the insert callback on a double-click, or through selectedSlot after OK.
 */
#include "workspace/ui/template_forms.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

TemplateForm::TemplateForm(const TemplateStore& store, QWidget* parent) : QDialog(parent), m_store(store) {
    setObjectName(QStringLiteral("TemplateForm"));
    setWindowTitle(QStringLiteral("Templates"));
    Templ = new QComboBox(this);
    Templ->setObjectName(QStringLiteral("Templ"));
    // The combo index equals the slot number, from 0 to kTemplateSlots - 1, and both TemplChange
    // and SaveBtnClick rely on that.
    for (int slot = 0; slot < kTemplateSlots; ++slot)
        Templ->addItem(QString::number(slot));
    TName = new QLineEdit(this);
    TName->setObjectName(QStringLiteral("TName"));
    TText = new QPlainTextEdit(this);
    TText->setObjectName(QStringLiteral("TText"));
    TText->setLineWrapMode(QPlainTextEdit::NoWrap);
    SaveBtn = new QPushButton(QStringLiteral("&Save"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    ClearBtn = new QPushButton(QStringLiteral("&Clear"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Template:"), Templ);
    form->addRow(QStringLiteral("Template &Name:"), TName);
    form->addRow(QStringLiteral("&Text:"), TText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(ClearBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(520, 400);

    connect(Templ, &QComboBox::currentIndexChanged, this, &TemplateForm::TemplChange);
    connect(SaveBtn, &QPushButton::clicked, this, &TemplateForm::SaveBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, [this] {
        TName->clear();
        TText->clear();
    });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Called once directly, so that slot 0's content is shown before any change signal arrives.
    TemplChange();
}

void TemplateForm::TemplChange() {
    const Template t = m_store.read(Templ->currentIndex());
    TName->setText(t.name);
    // The lines are joined with '\n' for editing, and SaveBtnClick splits them on '\n' again.
    TText->setPlainText(t.lines.join(QLatin1Char('\n')));
}

void TemplateForm::SaveBtnClick() {
    Template t;
    t.name = TName->text();
    const QString text = TText->toPlainText();
    // Empty text gives no lines rather than one empty line, because splitting an empty string
    // would yield a single empty entry.
    if (!text.isEmpty())
        t.lines = text.split(QLatin1Char('\n'));
    // A failed write is dropped silently, as for every template file error.
    m_store.write(Templ->currentIndex(), t);
}

InsTempForm::InsTempForm(const TemplateStore& store, std::function<void(int)> insert, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("InsTempForm"));
    setWindowTitle(QStringLiteral("Insert Template"));
    T = new QListWidget(this);
    T->setObjectName(QStringLiteral("T"));
    const QStringList names = store.names();
    // The row equals the slot number, so selectedSlot can return the current row directly.
    for (int slot = 0; slot < names.size(); ++slot)
        T->addItem(TemplateStore::entryText(slot, names[slot]));
    T->setCurrentRow(0);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(T);
    layout->addWidget(box);
    resize(340, 420);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The callback is moved into the lambda. When it is empty, a double-click does nothing.
    connect(T, &QListWidget::itemDoubleClicked, this, [this, insert = std::move(insert)] {
        if (insert)
            insert(selectedSlot());
    });
}

// Returns -1 when no row is current, for example when the store listed no names.
int InsTempForm::selectedSlot() const {
    return T->currentRow();
}

} // namespace cm
