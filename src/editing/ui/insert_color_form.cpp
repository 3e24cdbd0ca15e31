/*
 * Implements a modal dialog that holds one colour, m_color, as a BGR integer and shows it in two
 * ways: as the swatch panel's background and as text in the chosen display mode. Clicking the
 * swatch opens a colour picker, and a chosen colour updates both views. Switching mode rewrites
 * the text from m_color. Typing parses the text back into m_color only while auto update is
 * checked.
 */
#include "editing/ui/insert_color_form.h"

#include "platform/widgets/bgr_color.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace cm {

TInsertColorForm::TInsertColorForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InsertColorForm"));
    setWindowTitle(tr("Insert Color"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Click color to change:"), this));
    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Sunken);
    Panel->setMinimumSize(90, 60);
    Panel->setAutoFillBackground(true);
    Panel->setCursor(Qt::PointingHandCursor);
    // The dialog filters the panel's events so that a click on the swatch can open the picker, as
    // handled in eventFilter.
    Panel->installEventFilter(this);
    left->addWidget(Panel, 1);
    outer->addLayout(left);

    auto* middle = new QVBoxLayout;
    auto* groupBox = new QGroupBox(tr(" Display as... "), this);
    groupBox->setObjectName(QStringLiteral("Group"));
    auto* groupLayout = new QVBoxLayout(groupBox);
    Group = new QButtonGroup(this);
    const QString captions[] = {tr("Decimal"), tr("Hexadecimal"), tr("HTML Format")};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(captions[i], groupBox);
        // Each button's id is its index, 0 to 2, which mode() casts to ColorTextMode.
        Group->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    middle->addWidget(groupBox);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* valueLabel = new QLabel(tr("Color &Value:"), this);
    valueLabel->setBuddy(Edit1);
    middle->addWidget(valueLabel);
    middle->addWidget(Edit1);
    AUpdate = new QCheckBox(tr("&Auto update color"), this);
    AUpdate->setObjectName(QStringLiteral("AUpdate"));
    AUpdate->setChecked(true);
    middle->addWidget(AUpdate);
    outer->addLayout(middle, 1);

    auto* buttons = new QVBoxLayout;
    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(tr("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    outer->addLayout(buttons);

    // A mode is checked before the first refill(), because mode() reads the checked button's id.
    Group->button(int(ColorTextMode::Decimal))->setChecked(true);
    showSwatch();
    refill();
    // Changing mode rebuilds the text from m_color, so typed text that never parsed is replaced.
    connect(Group, &QButtonGroup::idClicked, this, [this] { refill(); });
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        if (AUpdate->isChecked())
            applyText();
    });
    // Turning auto update back on applies the current text at once.
    connect(AUpdate, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            applyText();
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(287, 168);
}

ColorTextMode TInsertColorForm::mode() const {
    // checkedId() is -1 when no button is checked, and qMax turns that into mode 0, the first
    // button's id.
    return ColorTextMode(qMax(0, Group->checkedId()));
}

void TInsertColorForm::setMode(ColorTextMode mode) {
    Group->button(int(mode))->setChecked(true);
    refill();
}

void TInsertColorForm::setColor(quint32 bgr) {
    m_color = bgr;
    showSwatch();
    refill();
}

QString TInsertColorForm::valueText() const {
    return Edit1->text();
}

void TInsertColorForm::refill() {
    // Edit1's signals are blocked while its text is replaced, so textChanged listeners see nothing
    // from this.
    const QSignalBlocker block(Edit1);
    Edit1->setText(colorText(m_color, mode()));
}

void TInsertColorForm::applyText() {
    // Text that does not parse leaves m_color and the swatch unchanged, and the text stays as
    // typed.
    if (const auto value = parseColorText(Edit1->text(), mode())) {
        m_color = *value;
        showSwatch();
    }
}

void TInsertColorForm::showSwatch() {
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::Window, bgrToColor(int(m_color)));
    Panel->setPalette(palette);
}

bool TInsertColorForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel && event->type() == QEvent::MouseButtonRelease) {
        // QColorDialog::getColor returns an invalid colour on cancel, and in that case m_color is
        // kept. The release is consumed either way.
        const QColor chosen = QColorDialog::getColor(bgrToColor(int(m_color)), this, tr("Color"));
        if (chosen.isValid())
            setColor(quint32(colorToBgr(chosen)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cm
