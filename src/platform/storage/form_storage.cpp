/*
 * Holds an ordered list of bindings, each a getter and a setter that turn one property into text
 * and back, and copies them between a form and one section of an IniFile. The typed binders wrap
 * that text pair: booleans as "1"/"0", ints in decimal, string lists in a quoted comma form.
 * restore sets only the properties whose key is present, and save writes every bound key. Neither
 * of them looks at isActive; callers check it.
 */
#include "platform/storage/form_storage.h"

namespace cm {

void FormStorage::bind(const QString& key, std::function<QString()> get, std::function<void(const QString&)> set) {
    // Duplicate keys are not merged. restore hands the same value to both setters, and on save the
    // later binding's value ends up in the file.
    m_bindings.push_back(Binding{key, std::move(get), std::move(set)});
}

void FormStorage::bindBool(const QString& key, std::function<bool()> get, std::function<void(bool)> set) {
    bind(
        key, [get] { return get() ? QStringLiteral("1") : QStringLiteral("0"); },
        [set](const QString& v) {
            // Text that is not an integer leaves the property unchanged. Any non-zero integer,
            // such as "2" or "-1", reads as true.
            bool ok = false;
            const int n = v.toInt(&ok);
            if (ok)
                set(n != 0);
        });
}

void FormStorage::bindInt(const QString& key, std::function<int()> get, std::function<void(int)> set) {
    bind(
        key, [get] { return QString::number(get()); },
        [set](const QString& v) {
            bool ok = false;
            const int n = v.toInt(&ok);
            if (ok)
                set(n);
        });
}

void FormStorage::bindStringList(const QString& key, std::function<QStringList()> get,
                                 std::function<void(const QStringList&)> set) {
    bind(
        key, [get] { return encodeStringList(get()); }, [set](const QString& v) { set(decodeStringList(v)); });
}

// Items holding CR or LF are dropped, not escaped. {a"b, c} becomes "a""b","c", and a list holding
// one empty string becomes "" (two quotes), which decodes back to that list.
QString FormStorage::encodeStringList(const QStringList& items) {
    QStringList quoted;
    for (const QString& item : items) {
        if (item.contains(QLatin1Char('\n')) || item.contains(QLatin1Char('\r')))
            continue;
        QString q = item;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        quoted << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(','));
}

QStringList FormStorage::decodeStringList(const QString& value) {
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = value.size();
    // Reads quoted entries from left to right and stops at the first character that does not open
    // a quote. For "x","y"z, the z after the closing quote is not a comma, so the next pass
    // breaks, giving {x, y}.
    while (i < n) {
        if (value.at(i) != QLatin1Char('"'))
            break; // not ours: keep what was read
        QString item;
        for (++i; i < n; ++i) {
            if (value.at(i) == QLatin1Char('"')) {
                if (i + 1 < n && value.at(i + 1) == QLatin1Char('"')) {
                    item += QLatin1Char('"');
                    ++i;
                    continue;
                }
                break;
            }
            item += value.at(i);
        }
        // An entry without its closing quote is thrown away: "a","b yields {a}.
        if (i >= n)
            break; // unterminated
        items << item;
        ++i; // closing quote
        if (i < n && value.at(i) == QLatin1Char(','))
            ++i;
    }
    return items;
}

// Each value reaches its setter as read from the file, untrimmed beyond what IniFile parsing did.
void FormStorage::restore(const IniFile& ini) const {
    for (const Binding& b : m_bindings)
        if (ini.hasKey(m_section, b.key))
            b.set(ini.readString(m_section, b.key));
}

void FormStorage::save(IniFile& ini) const {
    for (const Binding& b : m_bindings)
        ini.writeString(m_section, b.key, b.get());
}

QStringList FormStorage::keys() const {
    QStringList out;
    for (const Binding& b : m_bindings)
        out << b.key;
    return out;
}

} // namespace cm
