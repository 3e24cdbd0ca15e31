#pragma once
// "Find In Files" and "Replace In Files": one form in two kinds, with its
// settings kept in the settings file ("SearchInFiles", "ReplaceInFiles").
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

namespace cm {

class FormStorage;
class IniFile;

class FilesDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Find, Replace };
    enum SearchIn { FilesListed = 0, OpenedFiles = 1, ProjectFiles = 2 };

    FilesDialog(Kind kind, IniFile& settings, QWidget* parent = nullptr);
    ~FilesDialog() override;

    bool confirmed() const { return m_confirmed; }
    QString findText() const;
    QString replaceText() const;
    QString mask() const;
    QString directory() const;
    bool matchCase() const;
    bool wholeWords() const;
    bool regex() const;
    bool skipIgnored() const;
    bool subDirs() const;
    bool resultsToEditor() const;
    int searchIn() const;

    // A folder offered as the default (the file list's or the document's);
    // added to the folder list by the list rule.
    void offerDirectory(const QString& dir);

    // "Find"/"Replace": refuses a folder that is empty, relative or missing.
    void accept() override;

protected:
    void done(int result) override;

private:
    void browse();
    void applySearchIn();
    void addDirectory(const QString& dir);

    Kind m_kind;
    IniFile& m_settings;
    FormStorage* m_storage;
    QComboBox* m_find;
    QComboBox* m_replace = nullptr;
    QComboBox* m_mask;
    QComboBox* m_dir;
    QLabel* m_maskLabel;
    QLabel* m_dirLabel;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWords;
    QCheckBox* m_subDirs;
    QCheckBox* m_resultToEdit;
    QCheckBox* m_regex;
    QCheckBox* m_skipIgnored;
    QButtonGroup* m_searchIn = nullptr;
    bool m_confirmed = false;
};

// Items of a list as one settings value, and back.
QString encodeItems(const QStringList& items);
QStringList decodeItems(const QString& value);

} // namespace cm
