#pragma once
// Highlighters of documents: the choice by extension, the template's
// highlighter for new documents and the "Syntax Highlighting" submenu.
#include <QString>

#include <functional>

class QMenu;

namespace cm {

struct ShellSettings;
class TEditForm;

class DocumentHighlighting {
public:
    explicit DocumentHighlighting(const ShellSettings& settings) : m_settings(settings) {}

    // The template's highlighter, from the settings (RememberHighlighter).
    void loadTemplate();
    const QString& templateLanguage() const { return m_templateLanguage; }
    // The preferences' choice (OK), whatever RememberHighlighter says.
    void setTemplateLanguage(const QString& language) { m_templateLanguage = language; }

    void set(TEditForm& form, const QString& language);
    // A file is being opened: whether its highlighter is the form-file one,
    // whose binary files are loaded in their text form.
    bool convertsBinaryForm(const QString& fileName) const;
    // An opened file gets the highlighter of its extension (AutoHighlighter).
    void setForOpenedFile(TEditForm& form);

    // Fills the submenu for the active document; chosen() after a choice.
    void fillMenu(QMenu* menu, TEditForm* active, const std::function<void()>& chosen);

private:
    const ShellSettings& m_settings;
    QString m_templateLanguage;
};

} // namespace cm
