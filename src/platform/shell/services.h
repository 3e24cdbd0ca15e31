#pragma once
// Typed services: one feature provides an object under its interface type,
// others ask for it by that type, and neither names the other:
//   host.services().provide<AutoCorrectEngine>(&m_engine);   // the provider
//   if (auto* engine = host.services().find<AutoCorrectEngine>()) ...
// The interface lives with its provider's logic (src/<area>/core) or in the
// platform; the provider withdraws it (provide<T>(nullptr)) before it dies.
#include <QHash>

namespace cm {

class Services {
public:
    template <class T>
    void provide(T* service) {
        if (service)
            m_services.insert(key<T>(), service);
        else
            m_services.remove(key<T>());
    }
    // Null while nobody provides T.
    template <class T>
    T* find() const {
        return static_cast<T*>(m_services.value(key<T>()));
    }

private:
    // One address per type in the whole program.
    template <class T>
    static const void* key() {
        static const char tag = 0;
        return &tag;
    }
    QHash<const void*, void*> m_services;
};

} // namespace cm
