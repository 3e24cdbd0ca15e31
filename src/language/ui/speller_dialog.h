#pragma once
// The "Spelling Checker" dialog of the dictionary spell checker: one unknown
// word at a time, with the text that follows it.
#include "language/core/jan_speller.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QsciScintilla;

namespace cm {

class TjanSpellerF : public QDialog, public SpellerDialogDriver {
    Q_OBJECT
public:
    // language: the active document's highlighter for the context view.
    explicit TjanSpellerF(const QString& language, QWidget* parent = nullptr);

    bool run(SpellerSession& session) override;

    QLineEdit* txtspell;
    QsciScintilla* lblContext;
    QPushButton* btnSkip;
    QPushButton* btnchange;
    QPushButton* btnAdd;
    QPushButton* btnskipall;
    QPushButton* btncancel;

private:
    // Shows the session's word, or closes with OK when none is left.
    void follow(bool hasWord);

    SpellerSession* m_session = nullptr;
};

} // namespace cm
