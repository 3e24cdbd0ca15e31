#pragma once
// "Export Format": chooses HTML or RTF for the clipboard.
#include <QDialog>

class QRadioButton;

namespace cm {

class ExportForm : public QDialog {
    Q_OBJECT
public:
    explicit ExportForm(QWidget* parent = nullptr);
    // 0 HTML, 1 RTF.
    int exportAs() const;
    void setExportAs(int index);

private:
    QRadioButton* m_html;
    QRadioButton* m_rtf;
};

} // namespace cm
