/*
 * Moves the File List's mask, sort and path settings, and the filter box's text, between
 * FileListSettings and the INI file. Sort enumerations are stored as names from kTypes and
 * kOrders. They are read back by a case-insensitive search of the same tables, so each table
 * position must match its enum value.
 */
#include "utilities/core/file_list_settings.h"

#include "platform/storage/ini_file.h"

namespace cm {

namespace {

const QString kTemplate = QStringLiteral("Edit_Template");
const QString kSettings = QStringLiteral("Settings");
// Position i names enum value i, so the order must follow FileSortType and FileSortOrder.
const char* const kTypes[] = {"so_Name", "so_Size", "so_Type", "so_Date"};
const char* const kOrders[] = {"so_Ascending", "so_Descending"};

template <typename E, size_t N>
E byName(const QString& text, const char* const (&names)[N], E def) {
    // Returns the enum at the first name that matches ignoring case, e.g. "SO_SIZE" gives Size.
    // Unknown or empty text returns def, so an unreadable value keeps the current setting.
    for (size_t i = 0; i < N; ++i)
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return E(i);
    return def;
}

bool oneLine(const QString& s) {
    return !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'));
}

} // namespace

QStringList filterComboMasks() {
    return {QStringLiteral("*.*"),   QStringLiteral("*.txt"), QStringLiteral("*.pas"),
            QStringLiteral("*.htm"), QStringLiteral("*.c"),   QStringLiteral("*.cpp")};
}

void loadFileListSettings(FileListSettings& s, const IniFile& ini) {
    s.fileMask = ini.readString(kTemplate, QStringLiteral("FileList_FileMask"), s.fileMask);
    s.fileMaskUse = ini.readBool(kTemplate, QStringLiteral("FileList_FileMaskUse"), s.fileMaskUse);
    // Whatever the read yields goes through byName, so s.sortType changes only when the text names
    // a sort type.
    s.sortType = byName(ini.readString(kTemplate, QStringLiteral("FileList_FileSortType")), kTypes, s.sortType);
    s.sortOrder = byName(ini.readString(kTemplate, QStringLiteral("FileList_FileSortOrder")), kOrders, s.sortOrder);
    s.path = ini.readString(kTemplate, QStringLiteral("FileList_Path"), s.path);
    s.filterText = ini.readString(kSettings, QStringLiteral("FilterCombo_Text"), s.filterText);
}

void saveFileListSettings(const FileListSettings& s, IniFile& ini) {
    ini.writeString(kTemplate, QStringLiteral("FileList_FileMask"), s.fileMask);
    ini.writeBool(kTemplate, QStringLiteral("FileList_FileMaskUse"), s.fileMaskUse);
    // Indexes the tables by enum value; every declared value lies inside them.
    ini.writeString(kTemplate, QStringLiteral("FileList_FileSortOrder"), QLatin1String(kOrders[int(s.sortOrder)]));
    ini.writeString(kTemplate, QStringLiteral("FileList_FileSortType"), QLatin1String(kTypes[int(s.sortType)]));
    // A name with a line break would split the line.
    if (oneLine(s.path))
        ini.writeString(kTemplate, QStringLiteral("FileList_Path"), s.path);
    // Text with a line break is not written at all for that key.
    if (oneLine(s.filterText))
        ini.writeString(kSettings, QStringLiteral("FilterCombo_Text"), s.filterText);
}

} // namespace cm
