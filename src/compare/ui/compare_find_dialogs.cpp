/*
 * Builds the find or replace dialog and the per-match replace prompt. The find dialog reads its
 * check-box and direction states from a process-wide store, shows or hides the replace-only
 * controls, and hands the choices back through apply, which also writes them to the store. The
 * replace prompt records which button closed it, and answer() returns that choice.
 */
#include "compare/ui/compare_find_dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cm {

namespace {
// The check boxes keep their states from one use to the next.
struct Remembered {
    bool caseSensitive = false;
    bool wholeWords = false;
    bool prompt = true;
    bool forwards = true;
};
// A function-local static, so each dialog reads and writes the same states for as long as the
// process runs.
Remembered& remembered() {
    static Remembered r;
    return r;
}
} // namespace

// Only FindText and ReplaceWith are taken from options; the check boxes and direction start from
// the remembered states, not from the option flags.
CompareFindDialog::CompareFindDialog(QWidget* parent, bool replace, const TCompareFindOptions& options)
    : QDialog(parent), replace_(replace) {
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(replace ? QStringLiteral("Replace text") : QStringLiteral("Find text"));
    findEdit_ = new QLineEdit(options.FindText, this);
    findEdit_->selectAll();
    replaceEdit_ = new QLineEdit(options.ReplaceWith, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Text to Find:"), findEdit_);
    form->addRow(QStringLiteral("&Replace with:"), replaceEdit_);

    const Remembered& r = remembered();
    auto* optionsBox = new QGroupBox(QStringLiteral("Options"), this);
    caseBox_ = new QCheckBox(QStringLiteral("&Case Sensitive"), optionsBox);
    wholeBox_ = new QCheckBox(QStringLiteral("&Whole Words Only"), optionsBox);
    promptBox_ = new QCheckBox(QStringLiteral("&Prompt on Replace"), optionsBox);
    caseBox_->setChecked(r.caseSensitive);
    wholeBox_->setChecked(r.wholeWords);
    promptBox_->setChecked(r.prompt);
    auto* ol = new QVBoxLayout(optionsBox);
    ol->addWidget(caseBox_);
    ol->addWidget(wholeBox_);
    ol->addWidget(promptBox_);
    auto* dirBox = new QGroupBox(QStringLiteral("Direction"), this);
    forwardsBtn_ = new QRadioButton(QStringLiteral("&Forwards"), dirBox);
    auto* backwards = new QRadioButton(QStringLiteral("&Backwards"), dirBox);
    (r.forwards ? forwardsBtn_ : backwards)->setChecked(true);
    auto* dl = new QVBoxLayout(dirBox);
    dl->addWidget(forwardsBtn_);
    dl->addWidget(backwards);

    okBtn_ = new QPushButton(replace ? QStringLiteral("Replace &One") : QStringLiteral("&OK"), this);
    okBtn_->setDefault(true);
    allBtn_ = new QPushButton(QStringLiteral("Replace &All"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(allBtn_);
    buttons->addWidget(cancel);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(optionsBox);
    boxes->addWidget(dirBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // A find-only dialog hides its replace controls, but they are still built, so apply and the
    // button handlers never meet a null pointer.
    if (!replace) {
        replaceEdit_->hide();
        form->labelForField(replaceEdit_)->hide();
        promptBox_->hide();
        allBtn_->hide();
    }
    // Both buttons stay disabled while the search text is empty; it is run once here so the
    // initial state is correct before any edit.
    auto updateButtons = [this] {
        okBtn_->setEnabled(!findEdit_->text().isEmpty());
        allBtn_->setEnabled(!findEdit_->text().isEmpty());
    };
    updateButtons();
    connect(findEdit_, &QLineEdit::textChanged, this, updateButtons);
    // replaceAll_ is set before accept, so a caller that reads it after exec returns sees which
    // button closed the dialog.
    connect(okBtn_, &QPushButton::clicked, this, [this] {
        replaceAll_ = false;
        accept();
    });
    connect(allBtn_, &QPushButton::clicked, this, [this] {
        replaceAll_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The remembered states are written only when this runs, so a dialog that is closed without a call
// to apply leaves them as they were.
void CompareFindDialog::apply(TCompareFindOptions* o) const {
    Remembered& r = remembered();
    r.caseSensitive = caseBox_->isChecked();
    r.wholeWords = wholeBox_->isChecked();
    r.forwards = forwardsBtn_->isChecked();
    o->FindText = findEdit_->text();
    // The box asks for case sensitivity, but the options store the opposite flag.
    o->IgnoreCase = !caseBox_->isChecked();
    o->WholeWordsOnly = wholeBox_->isChecked();
    o->Forwards = forwardsBtn_->isChecked();
    // Only a replace dialog writes the prompt state, so a find dialog, where that box is hidden,
    // cannot overwrite it.
    if (replace_) {
        r.prompt = promptBox_->isChecked();
        o->ReplaceWith = replaceEdit_->text();
        o->PromptOnReplace = promptBox_->isChecked();
        o->ReplaceAllChosen = replaceAll_;
    }
}

ReplacePromptDialog::ReplacePromptDialog(QWidget* parent, const QString& find, const QString& with, bool allChosen)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ReplaceForm"));
    setWindowTitle(QStringLiteral("Replace ..."));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Replace:"), new QLabel(find, this));
    form->addRow(QStringLiteral("with:"), new QLabel(with, this));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    auto* skip = new QPushButton(QStringLiteral("&Skip"), this);
    auto* all = new QPushButton(QStringLiteral("&All"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Skip and All are enabled only when the caller passes allChosen; otherwise OK and Cancel are
    // the only choices.
    skip->setEnabled(allChosen);
    all->setEnabled(allChosen);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, skip, all, cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Returns a slot that stores the given answer and then accepts; Cancel and a window close go
    // through reject, so answer_ keeps its Cancel default.
    auto answerWith = [this](Answer a) {
        return [this, a] {
            answer_ = a;
            accept();
        };
    };
    connect(ok, &QPushButton::clicked, this, answerWith(Replace));
    connect(skip, &QPushButton::clicked, this, answerWith(Skip));
    connect(all, &QPushButton::clicked, this, answerWith(All));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace cm
