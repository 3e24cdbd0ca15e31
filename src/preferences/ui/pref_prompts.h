#pragma once
// The dialog's questions, messages and input boxes, in one place so tests
// can answer them.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace cm {

struct PrefPrompts {
    // Yes/No with a question icon; true for Yes.
    std::function<bool(QWidget* parent, const QString& title, const QString& text)> ask;
    // An information box with the given icon kind.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> warning;
    std::function<void(QWidget* parent, const QString& title, const QString& text)> error;
    // An input query; nullopt when cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& value)>
        input;
    // An existing file to open; empty when cancelled. filter in Qt's form.
    std::function<QString(QWidget* parent, const QString& filter, const QString& initialName)> openFile;
};

// The prompts in use (message boxes and input dialogs unless replaced).
PrefPrompts& prefPrompts();

} // namespace cm
