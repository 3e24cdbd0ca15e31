/*
 * Saves a highlighter's text attributes, and for a general highlighter its comment styles,
 * identifier characters and keyword list, into an IniFile, and reads them back. Each attribute
 * gets its own section under the language's key, while the general options share the language's
 * section. Loading starts from the model's current values and overrides only what the store holds.
 * applyHighlighterSettings chooses, from HighlighterSettings, whether a preset is applied and
 * whether stored values are loaded over it.
 */
#include "platform/highlight/attribute_store.h"
#include "platform/storage/ini_file.h"

namespace cm {

namespace {
const QString kForeground = QStringLiteral("Foreground");
const QString kBackground = QStringLiteral("Background");
const QString kStyle = QStringLiteral("Style");
const QString kComments = QStringLiteral("CommentStyles");
const QString kKeywordCount = QStringLiteral("KeywordCount");
const QString kWordChars = QStringLiteral("IdentifierChars");

// The section is the language key, a backslash, then the attribute name, so two attributes with
// the same name share one section.
QString attributeKey(const HighlighterModel& m, const TextAttribute& a) {
    return highlighterRegistryKey(m.languageName()) + u'\\' + a.name;
}
} // namespace

QString highlighterRegistryKey(const QString& language) {
    return QStringLiteral("Software\\Calamint\\Highlighters\\") + language;
}

bool saveHighlighterSettings(const HighlighterModel& model, IniFile& store, QString* error) {
    for (int i = 0; i < model.attributeCount(); ++i) {
        const TextAttribute& a = model.attribute(i);
        const QString section = attributeKey(model, a);
        store.writeInt(section, kForeground, int(a.foreground));
        store.writeInt(section, kBackground, int(a.background));
        store.writeInt(section, kStyle, a.style);
    }
    if (model.isGeneral()) {
        const QString section = highlighterRegistryKey(model.languageName());
        const GeneralOptions& o = model.generalOptions();
        // Keys beyond the new keyword count are deleted before the count is rewritten: with 5
        // stored and 3 now, Keyword4 and Keyword5 go.
        int old = store.readInt(section, kKeywordCount, 0);
        for (int k = o.keywords.size(); k < old; ++k)
            store.deleteKey(section, QStringLiteral("Keyword%1").arg(k + 1));
        store.writeInt(section, kComments, o.commentStyles);
        store.writeString(section, kWordChars, o.wordCharacters);
        store.writeInt(section, kKeywordCount, int(o.keywords.size()));
        for (int k = 0; k < o.keywords.size(); ++k)
            store.writeString(section, QStringLiteral("Keyword%1").arg(k + 1), o.keywords[k]);
    }
    // Nothing reaches disk until this save; its result is the function's result.
    return store.save(error);
}

bool loadHighlighterSettings(HighlighterModel& model, const IniFile& store) {
    bool found = false;
    std::vector<TextAttribute> attrs;
    for (int i = 0; i < model.attributeCount(); ++i) {
        TextAttribute a = model.attribute(i);
        const QString section = attributeKey(model, a);
        if (store.hasSection(section)) {
            found = true;
            a.foreground = Color(store.readInt(section, kForeground, int(a.foreground)));
            a.background = Color(store.readInt(section, kBackground, int(a.background)));
            // Only the low four style bits are kept.
            a.style = store.readInt(section, kStyle, a.style) & 15;
        }
        attrs.push_back(a);
    }
    // Attributes with no stored section are passed back unchanged.
    model.setAttributes(attrs);
    const QString section = highlighterRegistryKey(model.languageName());
    if (model.isGeneral() && store.hasSection(section)) {
        found = true;
        GeneralOptions o = model.generalOptions();
        o.commentStyles = store.readInt(section, kComments, o.commentStyles) & 31;
        o.wordCharacters = store.readString(section, kWordChars, o.wordCharacters);
        // Without a KeywordCount key the model's own keywords stay.
        if (store.hasKey(section, kKeywordCount)) {
            o.keywords.clear();
            int count = store.readInt(section, kKeywordCount, 0);
            // The cap bounds the loop on a corrupt count; empty entries are skipped, so the list
            // may be shorter than the count.
            for (int k = 0; k < count && k < 100000; ++k) {
                QString w = store.readString(section, QStringLiteral("Keyword%1").arg(k + 1));
                if (!w.isEmpty())
                    o.keywords << w;
            }
        }
        model.setGeneralOptions(o);
    }
    return found;
}

void applyHighlighterSettings(HighlighterModel* model, const HighlighterSettings& s, const IniFile& store) {
    if (!model || !s.rememberHighlighter)
        return;
    // The preset comes first so that loaded values override it.
    if (s.useSettings)
        model->usePreset(s.settingsIndex);
    if (s.autoLoad)
        loadHighlighterSettings(*model, store);
}

} // namespace cm
