#pragma once
// Where the settings and data files live: the executable's folder when a
// Calamint.ini is already there (portable install), else
// $XDG_CONFIG_HOME/Calamint (~/.config/Calamint).
#include <QString>

namespace cm {

QString dataFolder();
// dataFolder() + "/" + name; creates the folder when missing.
QString dataFilePath(const QString& name);
QString settingsFilePath(); // Calamint.ini
QString registryFilePath(); // Registry.ini, the key store
// Read-only files that ship with the program (dictionaries, help, completion).
QString resourceFolder();

} // namespace cm
