#pragma once
// The highlighters of the program: one shared model per language, the
// sorted HighlighterList, the open dialog's filter and the choice by
// extension.
#include "platform/highlight/highlighter_model.h"

#include <memory>
#include <vector>

namespace cm {

class HighlighterRegistry {
public:
    HighlighterRegistry();
    ~HighlighterRegistry();
    HighlighterRegistry(const HighlighterRegistry&) = delete;
    HighlighterRegistry& operator=(const HighlighterRegistry&) = delete;

    // Models in component order.
    const std::vector<HighlighterModel*>& models() const { return m_models; }
    // By language name, case ignored; null for none.
    HighlighterModel* byLanguage(const QString& language) const;
    // By component name, case matters (the stored template highlighter).
    HighlighterModel* byComponent(const QString& component) const;

    // Language names sorted case-insensitively by character code (the same
    // order on every machine).
    QStringList highlighterList() const { return m_list; }
    // The filters of the list in its order, each followed by "|".
    QString highlightersFilter() const;
    // "All files (*.*)|*.*|..." and its Qt form.
    QString openDialogFilter() const;
    QString openDialogFilterQt() const;
    // The highlighter for an extension with its dot (".pas"); null for none.
    HighlighterModel* highlighterForExtension(const QString& extension) const;
    QStringList knownExtensions() const;

private:
    std::vector<std::unique_ptr<HighlighterModel>> m_owned;
    std::vector<HighlighterModel*> m_models;
    QStringList m_list;
    std::vector<HighlighterModel*> m_listModels;
};

// The program's one set of shared highlighters.
HighlighterRegistry& highlighters();

} // namespace cm
