#pragma once
// "Editor Colors": the eight colours of the editors and the current line.
#include "appearance/core/editor_colors.h"

#include <QDialog>

namespace cm {

class ColorButton;

class TEditColorsForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditColorsForm(const EditorColors& colors, QWidget* parent = nullptr);
    EditorColors colors() const;

    ColorButton *C, *SF, *SB, *RE, *SH, *G, *CFG, *CBG;
};

} // namespace cm
