#pragma once
// Switching a document between its text view and its hex view, with the
// questions on the way. The content goes through the document's encoding
// (hex_switch.h); a text handed over from the hex view and not edited since
// leaves the hex data as it was, so no byte of a binary file is lost.
#include <QString>

class QWidget;

namespace cm {

class DocumentWindow;

struct ViewSwitchOptions {
    bool noConfirmation = false; // questions take their "yes"
    bool askHexToText = true;    // "As&k Before Converting Hex <-> Text"
};

// The questions, answered by message boxes or by a test.
class ViewSwitchQuestions {
public:
    virtual ~ViewSwitchQuestions() = default;
    // Leaving the hex view; false stops the switch.
    virtual bool continueInTextView() = 0;
    // Entering the hex view of a binary file; false keeps the old hex data.
    virtual bool convertTextToBinary() = 0;
    // The switch could not take place.
    virtual void failed(const QString& message) = 0;
    // Entering the hex view of a text whose encoding cannot hold these
    // characters (unkeptCharacters): each would become "?". False stays in
    // the text view with nothing changed.
    virtual bool replaceUnkeptCharacters(const QString& characters) { return true; }
    // Leaving the hex view for text with a line this long (over
    // kTextViewLineLimit bytes), which the text view is slow with.
    virtual bool showLongLine(qsizetype bytes) { return true; }
};

// Message boxes parented to parent.
class MessageBoxSwitchQuestions : public ViewSwitchQuestions {
public:
    explicit MessageBoxSwitchQuestions(QWidget* parent) : m_parent(parent) {}
    bool continueInTextView() override;
    bool convertTextToBinary() override;
    void failed(const QString& message) override;
    bool replaceUnkeptCharacters(const QString& characters) override;
    bool showLongLine(qsizetype bytes) override;

private:
    QWidget* m_parent;
};

// Shows the other view with the content converted; false when it stayed.
bool switchDocumentView(DocumentWindow& document, const ViewSwitchOptions& options, ViewSwitchQuestions& questions);

} // namespace cm
