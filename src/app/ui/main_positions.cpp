// Caret, read-only state and bookmarks remembered per file.
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"

namespace cm {

void TEditForm::recordPosition() {
}

void TEditForm::restorePosition() {
}

void TCalamint_MainForm::writePositions() {
}

} // namespace cm
