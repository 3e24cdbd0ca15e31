#pragma once
// What the Macro menu keeps between runs: the macros played on file load
// and save with their repeat counts, and the two check items.
#include <QString>

namespace cm {

class IniFile;

struct MacroSettings {
    QString loadFile;       // Macro_LoadFile
    QString saveFile;       // Macro_SaveFile
    int loadRuns = 1;       // Macro_LoadFile_Run
    int saveRuns = 1;       // Macro_SaveFile_Run
    bool askForName = true; // MAskForName
    bool warn = true;       // MWarn

    void read(const IniFile& ini);
    void write(IniFile& ini) const;
};

} // namespace cm
