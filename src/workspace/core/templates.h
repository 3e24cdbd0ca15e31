#pragma once
// "Templates.dat": the hundred numbered text templates. Section "Templates"
// names the slots (key = slot number); section "N" holds slot N's lines as
// "index=text". Read afresh for every use.
#include <QStringList>

namespace cm {

inline constexpr int kTemplateSlots = 100;

struct Template {
    QString name;
    QStringList lines;
};

class TemplateStore {
public:
    explicit TemplateStore(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // The names of slots 0-99 (empty for unnamed slots).
    QStringList names() const;
    // A slot's name and lines, each line with everything up to its first
    // "=" removed (a line without "=" whole), untrimmed; nothing for a
    // slot outside 0-99.
    Template read(int slot) const;
    // Names the slot (an empty name drops the key), replaces its section
    // (moved to the end; none for no lines) and saves.
    bool write(int slot, const Template& t, QString* error = nullptr) const;

    // The text to insert: every line followed by a line break.
    static QString insertionText(const Template& t, const QString& lineBreak);
    // "N: name", as the Templates window lists it.
    static QString entryText(int slot, const QString& name);

private:
    QString m_path;
};

} // namespace cm
