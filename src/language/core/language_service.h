#pragma once
// The speller, suggestions and thesaurus that the "&Hunspell/MyThes..."
// tools use: Hunspell's en_US dictionary and MyThes' th_en_US_v2 thesaurus,
// found under the XDG data folders. A provider is on when its files exist;
// constructing the service never fails.
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class MyThes;

namespace cm {

class LanguageService {
public:
    virtual ~LanguageService() = default;
    virtual bool hasSpelling() const = 0;
    virtual bool hasSynonyms() const = 0;
    // True when the speller accepts the word.
    virtual bool checkWord(const QString& word) = 0;
    virtual QStringList suggestions(const QString& word) = 0;
    // The synonyms of every meaning, in order; found says whether the
    // thesaurus knows the word.
    virtual QStringList synonyms(const QString& word, bool* found) = 0;
};

struct HunspellPaths {
    QString aff, dic;         // hunspell/en_US.aff, .dic
    QString thesIdx, thesDat; // mythes/th_en_US_v2.idx, .dat
};

// The first XDG data folder ($XDG_DATA_HOME, then $XDG_DATA_DIRS) that holds
// both files of a provider; empty paths for a provider not found.
HunspellPaths findHunspellPaths();

class HunspellService : public LanguageService {
public:
    HunspellService();
    explicit HunspellService(const HunspellPaths& paths);
    ~HunspellService() override;

    bool hasSpelling() const override { return m_speller != nullptr; }
    bool hasSynonyms() const override { return m_thesaurus != nullptr; }
    bool checkWord(const QString& word) override;
    QStringList suggestions(const QString& word) override;
    QStringList synonyms(const QString& word, bool* found) override;

private:
    QByteArray toSpeller(const QString& s) const;
    QString fromSpeller(const std::string& s) const;

    std::unique_ptr<Hunspell> m_speller;
    std::unique_ptr<MyThes> m_thesaurus;
    bool m_spellerUtf8 = true;
    bool m_thesaurusUtf8 = true;
};

// A thesaurus entry as listed: its trailing note such as "(similar term)"
// removed; empty for an antonym, which is not listed.
QString synonymEntry(const QString& raw);

} // namespace cm
