#pragma once
// The Word Count message box.
#include "editing/core/text_measures.h"

class QWidget;

namespace cm {

// Its text is the designed one, tabs included; shown, the numbers stand in
// one right-aligned column, which tab stops in a proportional font cannot promise.
void showWordCount(QWidget* parent, const WordCount& count);

} // namespace cm
