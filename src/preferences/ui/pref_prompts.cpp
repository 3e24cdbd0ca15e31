/*
 * Supplies the default prompts: a function-local static set of lambdas over Qt's message boxes,
 * input dialog and file dialog, created on the first call and returned by reference so a caller
 * can swap any member for its own.
 */
#include "preferences/ui/pref_prompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace cm {

namespace {
// The texts keep their CR LF line breaks; a label shows LF.
QString shown(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

PrefPrompts& prefPrompts() {
    // Every message lambda passes its text through shown first, so CR LF texts display with single
    // line breaks.
    static PrefPrompts prompts{[](QWidget* parent, const QString& title, const QString& text) {
                                   return QMessageBox::question(parent, title, shown(text),
                                                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
                               },
                               [](QWidget* parent, const QString& title, const QString& text) {
                                   QMessageBox::warning(parent, title, shown(text));
                               },
                               [](QWidget* parent, const QString& title, const QString& text) {
                                   QMessageBox::critical(parent, title, shown(text));
                               },
                               [](QWidget* parent, const QString& title, const QString& prompt,
                                  const QString& value) -> std::optional<QString> {
                                   bool ok = false;
                                   const QString text =
                                       QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
                                   // Cancel yields nullopt, so an accepted empty string stays
                                   // distinct from cancelling.
                                   if (!ok)
                                       return std::nullopt;
                                   return text;
                               },
                               [](QWidget* parent, const QString& filter, const QString& initialName) {
                                   // Only an existing file can be picked; the initial name is
                                   // preselected, and a rejected dialog or an empty selection
                                   // returns an empty string.
                                   QFileDialog dialog(parent, QString(), QString(), filter);
                                   dialog.setFileMode(QFileDialog::ExistingFile);
                                   dialog.setOption(QFileDialog::ReadOnly, false);
                                   dialog.selectFile(initialName);
                                   return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                                              ? dialog.selectedFiles().first()
                                              : QString();
                               }};
    return prompts;
}

} // namespace cm
