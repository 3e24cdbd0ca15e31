#include "platform/storage/form_storage.h"

namespace cm {

void FormStorage::bind(const QString& key, std::function<QString()> get,
                       std::function<void(const QString&)> set) {
    m_bindings.push_back(Binding{key, std::move(get), std::move(set)});
}

void FormStorage::bindBool(const QString& key, std::function<bool()> get, std::function<void(bool)> set) {
    bind(
        key, [get] { return get() ? QStringLiteral("1") : QStringLiteral("0"); },
        [set](const QString& v) {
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
