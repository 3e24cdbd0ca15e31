#pragma once
// Persists chosen properties of a window's components in one section of the
// settings file, under keys "<Component>_<Property>".
#include "platform/storage/ini_file.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cm {

class FormStorage {
public:
    explicit FormStorage(QString section) : m_section(std::move(section)) {}

    const QString& section() const { return m_section; }
    // Saving happens only while active (a storage may be switched off).
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    void bind(const QString& key, std::function<QString()> get, std::function<void(const QString&)> set);
    void bindBool(const QString& key, std::function<bool()> get, std::function<void(bool)> set);
    void bindInt(const QString& key, std::function<int()> get, std::function<void(int)> set);
    // A list as one value: every entry in double quotes (inner quotes
    // doubled), separated by commas; entries with a line break are left out.
    void bindStringList(const QString& key, std::function<QStringList()> get,
                        std::function<void(const QStringList&)> set);
    static QString encodeStringList(const QStringList& items);
    static QStringList decodeStringList(const QString& value);

    // A missing key leaves the property as it is.
    void restore(const IniFile& ini) const;
    void save(IniFile& ini) const;
    QStringList keys() const;

private:
    struct Binding {
        QString key;
        std::function<QString()> get;
        std::function<void(const QString&)> set;
    };
    QString m_section;
    bool m_active = true;
    std::vector<Binding> m_bindings;
};

} // namespace cm
