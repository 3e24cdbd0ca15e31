#pragma once
// The record files of the launch dialogs: "DOSApps.dat" (3 lines a record),
// "Apps.dat" (4) and "Tools.dat" (5); a trailing incomplete record is ignored.
#include <QStringList>

namespace cm {

struct RecordFile {
    int recordLines = 3;
    QStringList lines; // complete records only

    int count() const { return int(lines.size()) / recordLines; }
    QStringList record(int index) const { return lines.mid(index * recordLines, recordLines); }
    void setRecord(int index, const QStringList& record);
    void append(const QStringList& record);
    void remove(int index);
    // Distinct non-empty values of one line of every record, in record order.
    QStringList column(int line) const;
    // Index of the first record whose line equals value; -1 when none.
    int find(int line, const QString& value) const;

    // A missing file is empty and fine; false (error set) when it exists but
    // cannot be read.
    bool load(const QString& path, QString* error);
    bool save(const QString& path, QString* error) const;
};

// "1"/"0" flag characters.
QString flagText(std::initializer_list<bool> flags);
bool flagAt(const QString& text, int index);

} // namespace cm
