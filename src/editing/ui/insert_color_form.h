#pragma once
// "Insert Color": a swatch, a display mode and the value text to insert.
#include "editing/core/text_measures.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cm {

class TInsertColorForm : public QDialog {
    Q_OBJECT
public:
    explicit TInsertColorForm(QWidget* parent = nullptr);

    quint32 color() const { return m_color; }
    // The swatch takes the colour and the value text is refilled.
    void setColor(quint32 bgr);
    ColorTextMode mode() const;
    void setMode(ColorTextMode mode);
    // The text to insert.
    QString valueText() const;

    QFrame* Panel;
    QButtonGroup* Group;
    QLineEdit* Edit1;
    QCheckBox* AUpdate;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    void applyText();
    void showSwatch();
    quint32 m_color = 32768; // green
};

} // namespace cm
