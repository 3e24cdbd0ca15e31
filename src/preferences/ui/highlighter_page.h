#pragma once
// The "Highlighters" page: edits the shared language models at once (so
// Cancel does not undo it); the chosen language waits for OK.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace cm {

class ColorButton;
class HighlighterModel;

class HighlighterPage : public QWidget {
    Q_OBJECT
public:
    // language: the entry selected first ("" for "(none)").
    explicit HighlighterPage(const QString& language, QWidget* parent = nullptr);

    // Null for "(none)".
    HighlighterModel* working() const { return m_working; }
    // The preset selected, -1 when none.
    int presetIndex() const;
    void selectPreset(int index);
    // "Sa&ve" and "&Load " (false after showing the warning).
    bool saveToRegistry();
    bool loadFromRegistry();

    QComboBox* cbxHighlighterSelect;
    QComboBox* cbxSettingsSelect;
    QComboBox* cbxAttrSelect;
    ColorButton* cbxAttrForeground;
    ColorButton* cbxAttrBackground;
    QToolButton* cbStyleBold;
    QToolButton* cbStyleItalic;
    QToolButton* cbStyleUnderline;
    QToolButton* cbStyleStrikeOut;
    QGroupBox* grbAttrComments;
    QCheckBox* cbCommentsAnsi;
    QCheckBox* cbCommentsC;
    QCheckBox* cbCommentsBas;
    QCheckBox* cbCommentsPas;
    QCheckBox* cbCommentsAsm;
    QPushButton* btnKeywords;
    QPushButton* btnLoadFromReg;
    QPushButton* btnSaveToReg;

private:
    void chooseHighlighter();
    void fillAttributes();
    void showAttribute();
    void usePreset();
    void styleClicked();
    void commentsClicked();
    void editKeywords();
    QList<QCheckBox*> commentBoxes() const;

    HighlighterModel* m_working = nullptr;
};

} // namespace cm
