#pragma once
// The "Convert File" dialog: translate the document's bytes, or the
// selected bytes, from one character set to another in place.
#include "hex/core/hex_charsets.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace cm {

class HexEdit;

class ConvertDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConvertDialog(QWidget* parent = nullptr);

    TTranslationType fromSet() const;
    TTranslationType toSet() const;
    bool canAccept() const;
    QListWidget* fromList() const { return m_from; }
    QListWidget* toList() const { return m_to; }
    QPushButton* okButton() const { return m_ok; }

    // The whole command on a hex view: range from the selection (or all),
    // the dialog, then one "Convert" undo step. False when nothing changed.
    static bool convert(HexEdit& edit, QWidget* parent);

private:
    void updateOk();

    QListWidget* m_from;
    QListWidget* m_to;
    QPushButton* m_ok;
};

} // namespace cm
