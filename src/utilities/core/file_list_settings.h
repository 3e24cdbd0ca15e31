#pragma once
// The File List's stored properties: FileList_* in "Edit_Template" and the
// mask box's FilterCombo_Text in "Settings"; enumerations by value name.
#include <QString>
#include <QStringList>

namespace cm {

class IniFile;

enum class FileSortType { Name, Size, Type, Date };
enum class FileSortOrder { Ascending, Descending };

struct FileListSettings {
    QString fileMask = QStringLiteral("*.*");
    bool fileMaskUse = true;
    FileSortType sortType = FileSortType::Name;
    FileSortOrder sortOrder = FileSortOrder::Ascending; // A to Z
    QString path;                                       // empty: the home folder
    QString filterText = QStringLiteral("*.*");
    bool operator==(const FileListSettings&) const = default;
};

// The mask box's list.
QStringList filterComboMasks();

void loadFileListSettings(FileListSettings& settings, const IniFile& ini);
void saveFileListSettings(const FileListSettings& settings, IniFile& ini);

} // namespace cm
