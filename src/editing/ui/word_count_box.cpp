/*
 * Shows the word and non-space character counts in a modal information box. When the box's
 * standard label can be found, a two-column grid with right-aligned numbers replaces it.
 */
#include "editing/ui/word_count_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

namespace cm {

namespace {

// The two counts as a table in place of the box's own text label.
void showAsTable(QMessageBox& box, const WordCount& count) {
    // Looks up Qt's internal message label by object name; if it or a grid layout is not found,
    // the box keeps its plain text.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int index = label && grid ? grid->indexOf(label) : -1;
    if (index < 0)
        return; // the text as it is
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Records the label's cell so the table can take the same place.
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* table = new QWidget(&box);
    table->setObjectName(QStringLiteral("WordCountTable"));
    auto* rows = new QGridLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(24);
    const struct {
        QString caption;
        quint64 value;
        const char* objectName;
    } lines[] = {{QMessageBox::tr("Words:"), count.words, "WordsValue"},
                 {QMessageBox::tr("Non-space characters:"), count.characters, "CharactersValue"}};
    // Two rows: a caption in column 0 and the right-aligned number in column 1.
    for (int i = 0; i < 2; ++i) {
        rows->addWidget(new QLabel(lines[i].caption, table), i, 0);
        auto* value = new QLabel(QString::number(lines[i].value), table);
        value->setObjectName(QString::fromLatin1(lines[i].objectName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(value, i, 1);
    }
    // The label is hidden rather than removed, so the box still carries the message text.
    label->hide();
    grid->addWidget(table, row, column, rowSpan, columnSpan);
}

} // namespace

void showWordCount(QWidget* parent, const WordCount& count) {
    QMessageBox box(QMessageBox::Information, QMessageBox::tr("Word Count"), wordCountMessage(count), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("WordCountBox"));
    showAsTable(box, count);
    // Modal; returns once the box is closed.
    box.exec();
}

} // namespace cm
