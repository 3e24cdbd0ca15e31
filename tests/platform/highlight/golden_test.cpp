// One golden token dump per language: samples/<file> is tokenized with the
// language named in samples/index.txt and compared with samples/<file>.tokens.
// Set CM_UPDATE_GOLDEN=1 to rewrite the dumps after a deliberate change.
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/token_stream.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSet>

using namespace cm;

namespace {

// The samples live under the test data folder that CM_TEST_DATA_DIR gives at build time.
const QString kDir = QStringLiteral(CM_TEST_DATA_DIR "/platform/highlight/samples/");

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// "line:column Attribute |text|" per token; blank tokens are left out.
QString dump(const HighlighterModel& m, const QString& text) {
    QStringList lines = text.split(u'\n');
    // A text ending in a newline would split into a trailing empty line; dropping it keeps the
    // dump to lines that are in the file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString out;
    const auto tokens = tokenizeLines(*m.syntax(), lines);
    for (size_t l = 0; l < tokens.size(); ++l)
        for (const Token& t : tokens[l]) {
            const QString s = lines[qsizetype(l)].mid(t.start, t.length);
            if (s.trimmed().isEmpty())
                continue;
            // Line and column are 1-based: a token starting at index 4 of the first line is
            // written "1:5".
            out += QStringLiteral("%1:%2 %3 |%4|\n").arg(l + 1).arg(t.start + 1).arg(m.attribute(t.attribute).name, s);
        }
    return out;
}

} // namespace

TEST(Golden, EveryLanguageMatchesItsDump) {
    HighlighterRegistry reg;
    const QString index = readText(kDir + "index.txt");
    ASSERT_FALSE(index.isEmpty());
    const bool update = qEnvironmentVariableIntValue("CM_UPDATE_GOLDEN") == 1;
    QSet<QString> covered;
    for (const QString& row : index.split(u'\n', Qt::SkipEmptyParts)) {
        // Each row is "file|language"; section(u'|', 1) takes everything after the first bar.
        const QString file = row.section(u'|', 0, 0), language = row.section(u'|', 1);
        SCOPED_TRACE(file.toStdString());
        HighlighterModel* m = reg.byLanguage(language);
        ASSERT_TRUE(m) << language.toStdString();
        // Counts languages by their canonical name, so two rows naming one language in different
        // spellings count once.
        covered << m->languageName();
        const QString source = readText(kDir + file);
        ASSERT_FALSE(source.isEmpty());
        const QString actual = dump(*m, source);
        // In update mode each dump is rewritten and nothing is compared.
        if (update) {
            QFile f(kDir + file + ".tokens");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(actual.toUtf8());
            continue;
        }
        EXPECT_EQ(actual.toStdString(), readText(kDir + file + ".tokens").toStdString());
    }
    // 44 is the number of languages the registry lists, so every one of them needs a sample row.
    EXPECT_EQ(covered.size(), 44);
}
