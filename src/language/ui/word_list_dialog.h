#pragma once
// The results dialog of the anagram and synonym searches: the list, a box
// that a click on a result fills, and a button that inserts every result.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cm {

class TAnagramsForm : public QDialog {
    Q_OBJECT
public:
    // caption "Anagrams" or "Synonyms"; insertCaption "&Insert Anagrams"...
    TAnagramsForm(const QString& caption, const QString& insertCaption, const QStringList& results,
                  QWidget* parent = nullptr);

    // Set when "&Insert ..." was clicked with results: the text to insert.
    bool insertRequested() const { return m_insert; }

    QListWidget* A;
    QLineEdit* E;
    QPushButton* AllBtn;
    QPushButton* OKBtn;
    QPushButton* CloseBtn;

private:
    bool m_insert = false;
};

} // namespace cm
