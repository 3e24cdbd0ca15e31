/*
 * Reads and writes template slots through an IniFile opened on each call, so nothing is held
 * between calls. Slot names come from one shared section and each slot's lines from its own
 * numbered section.
 */
#include "workspace/core/templates.h"

#include "platform/storage/ini_file.h"

namespace cm {

namespace {
const QString kNames = QStringLiteral("Templates");

bool ignoredLine(const QString& line) {
    // A line made only of the character 26 is skipped like an empty one.
    return line.isEmpty() || line == QString(QChar(26));
}
} // namespace

QStringList TemplateStore::names() const {
    const IniFile ini(m_path);
    QStringList out;
    for (int slot = 0; slot < kTemplateSlots; ++slot)
        out << ini.readString(kNames, QString::number(slot));
    return out;
}

Template TemplateStore::read(int slot) const {
    Template t;
    if (slot < 0 || slot >= kTemplateSlots)
        return t;
    const IniFile ini(m_path);
    t.name = ini.readString(kNames, QString::number(slot));
    for (const QString& line : ini.sectionLines(QString::number(slot))) {
        if (ignoredLine(line))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The part before "=" is not used, so lines come back in file order whatever their
        // numbers.
        t.lines << (eq < 0 ? line : line.mid(eq + 1));
    }
    return t;
}

bool TemplateStore::write(int slot, const Template& t, QString* error) const {
    if (slot < 0 || slot >= kTemplateSlots)
        return false;
    return IniFile::update(
        m_path,
        [&](IniFile& ini) {
            const QString key = QString::number(slot);
            if (t.name.isEmpty())
                ini.deleteKey(kNames, key);
            else
                ini.writeString(kNames, key, t.name);
            // Erasing before writing drops any old lines; with no lines the slot is left with no
            // section.
            ini.eraseSection(key);
            if (t.lines.isEmpty())
                return;
            QStringList body;
            // Keys are renumbered from 0: lines "a" and "b" become "0=a" and "1=b".
            for (int i = 0; i < t.lines.size(); ++i)
                body << QString::number(i) + QLatin1Char('=') + t.lines[i];
            ini.setSectionLines(key, body);
        },
        error);
}

QString TemplateStore::insertionText(const Template& t, const QString& lineBreak) {
    QString text;
    for (const QString& line : t.lines)
        text += line + lineBreak;
    // Lines "x" and "y" with "\r\n" give "x\r\ny\r\n"; a template with no lines gives an empty
    // string.
    return text;
}

QString TemplateStore::entryText(int slot, const QString& name) {
    return QString::number(slot) + QStringLiteral(": ") + name;
}

} // namespace cm
