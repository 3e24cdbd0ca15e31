#pragma once
// The modal Find and Replace dialogs: search text with its history, the
// options and the direction; Replace adds the replacement with its history.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace cm {

class FormStorage;

class TTextSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTextSearchDialog(QWidget* parent = nullptr);

    bool searchBackwards() const;
    void setSearchBackwards(bool on);
    bool searchCaseSensitive() const;
    void setSearchCaseSensitive(bool on);
    bool searchFromCursor() const;
    void setSearchFromCursor(bool on);
    bool searchSelectedOnly() const;
    void setSearchSelectedOnly(bool on);
    bool searchWholeWords() const;
    void setSearchWholeWords(bool on);
    bool searchRegularExpression() const;
    void setSearchRegularExpression(bool on);
    QString searchText() const;
    void setSearchText(const QString& text);
    // At most the first 10 entries, joined with CR LF; setting replaces the list.
    QString searchTextHistory() const;
    void setSearchTextHistory(const QString& history);

    // The stored properties of section "Find_Replace" (the dialog's placement included).
    virtual void bindStorage(FormStorage& storage);

    // OK: refuses a pattern that does not compile, then moves the texts to
    // the top of their histories.
    void accept() override;

protected:
    TTextSearchDialog(QWidget* parent, bool withReplace);
    virtual void updateHistories();
    QComboBox* m_searchText;
    QComboBox* m_replaceText = nullptr;

private:
    QCheckBox* m_caseSensitive;
    QCheckBox* m_wholeWords;
    QCheckBox* m_fromCursor;
    QCheckBox* m_selectedOnly;
    QCheckBox* m_regularExpression;
    QRadioButton* m_forward;
    QRadioButton* m_backward;
};

class TTextReplaceDialog : public TTextSearchDialog {
    Q_OBJECT
public:
    explicit TTextReplaceDialog(QWidget* parent = nullptr);

    QString replaceText() const;
    void setReplaceText(const QString& text);
    QString replaceTextHistory() const;
    void setReplaceTextHistory(const QString& history);

    void bindStorage(FormStorage& storage) override;

protected:
    void updateHistories() override;
};

// A combo box's list and its text, kept apart from each other.
QStringList comboItems(const QComboBox* box);
void setComboItems(QComboBox* box, const QStringList& items);

} // namespace cm
