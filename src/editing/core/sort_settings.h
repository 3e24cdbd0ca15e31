#pragma once
// The current sort options: read from section "SortOptions" at start-up and
// written there by the "Advanced Sort/Options" dialog's Sort button.
#include "editing/core/super_sort.h"

#include <QString>
#include <QStringList>

namespace cm {

class IniFile;

struct SortSettings {
    bool ascending = true;
    bool ignoreCase = false;
    bool ignoreBlanks = false;
    bool numeric = false;
    QString switch1, switch2, switch3;

    static SortSettings read(const IniFile& ini);
    void write(IniFile& ini) const;
    TSuperSortOptions options() const;
    QStringList switches() const { return {switch1, switch2, switch3}; }
    bool operator==(const SortSettings&) const = default;
};

} // namespace cm
