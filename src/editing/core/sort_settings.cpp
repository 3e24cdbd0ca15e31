/*
 * Loads, stores and converts the sort options kept in the SortOptions section of an IniFile. read
 * and write use the same seven keys, so a key renamed in one must be renamed in the other.
 */
#include "editing/core/sort_settings.h"

#include "platform/storage/ini_file.h"

namespace cm {

namespace {
const QString kSection = QStringLiteral("SortOptions");
} // namespace

SortSettings SortSettings::read(const IniFile& ini) {
    SortSettings s;
    // The third arguments are the defaults: ascending order, with case, blanks and numeric
    // treatment all off.
    s.ascending = ini.readBool(kSection, QStringLiteral("SortAscending"), true);
    s.ignoreCase = ini.readBool(kSection, QStringLiteral("IgnoreCase"), false);
    s.ignoreBlanks = ini.readBool(kSection, QStringLiteral("IgnoreBlanks"), false);
    s.numeric = ini.readBool(kSection, QStringLiteral("TreatNumeric"), false);
    s.switch1 = ini.readString(kSection, QStringLiteral("Switch1"));
    s.switch2 = ini.readString(kSection, QStringLiteral("Switch2"));
    s.switch3 = ini.readString(kSection, QStringLiteral("Switch3"));
    return s;
}

void SortSettings::write(IniFile& ini) const {
    ini.writeBool(kSection, QStringLiteral("SortAscending"), ascending);
    ini.writeBool(kSection, QStringLiteral("IgnoreCase"), ignoreCase);
    ini.writeBool(kSection, QStringLiteral("IgnoreBlanks"), ignoreBlanks);
    ini.writeBool(kSection, QStringLiteral("TreatNumeric"), numeric);
    ini.writeString(kSection, QStringLiteral("Switch1"), switch1);
    ini.writeString(kSection, QStringLiteral("Switch2"), switch2);
    ini.writeString(kSection, QStringLiteral("Switch3"), switch3);
}

TSuperSortOptions SortSettings::options() const {
    TSuperSortOptions o;
    // The file stores the direction as ascending while the option flag is Descending, hence the
    // negation.
    o.setFlag(SuperSortOption::Descending, !ascending);
    o.setFlag(SuperSortOption::IgnoreCase, ignoreCase);
    o.setFlag(SuperSortOption::IgnoreBlanks, ignoreBlanks);
    o.setFlag(SuperSortOption::Numeric, numeric);
    return o;
}

} // namespace cm
