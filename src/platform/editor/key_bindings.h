#pragma once
// The editor's key binding list: which key runs which editor command.
// Keys are Qt key combinations (QKeyCombination::toCombined()).
#include <QList>
#include <QString>

namespace cm {

struct KeyBinding {
    int command = 0;
    int key = 0;  // 0 = no shortcut
    int key2 = 0; // optional second stroke of a two-stroke binding
    bool operator==(const KeyBinding&) const = default;
};

class KeyBindings {
public:
    KeyBindings() = default;
    explicit KeyBindings(QList<KeyBinding> list) : m_list(std::move(list)) {}

    // The bindings every new editor starts with.
    static KeyBindings defaults();

    const QList<KeyBinding>& list() const { return m_list; }
    QList<KeyBinding>& list() { return m_list; }
    int size() const { return int(m_list.size()); }
    bool isEmpty() const { return m_list.isEmpty(); }
    void add(int command, int key, int key2 = 0) { m_list.append({command, key, key2}); }
    void clear() { m_list.clear(); }
    // Drops every binding of this key (first stroke, no second stroke).
    void removeKey(int key);

    // Command bound to a single key; -1 when none. The first binding wins.
    int commandForKey(int key) const;
    // True when some binding starts with this key and needs a second stroke.
    bool startsTwoStroke(int key) const;
    int commandForKeys(int key, int key2) const;
    // First key bound to a command; 0 when none.
    int keyForCommand(int command) const;

    // Stored form: entries "command:key[:key2]" joined by ',', numbers in
    // decimal for the command and hex for the keys, so no key text (such
    // as "Ctrl+;" or "Ctrl+,") can clash with the separators.
    QString toStored() const;
    // Parses the stored form; false (and *this untouched) when malformed.
    bool fromStored(const QString& text);

    bool operator==(const KeyBindings&) const = default;

private:
    QList<KeyBinding> m_list;
};

} // namespace cm
