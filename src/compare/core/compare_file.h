#pragma once
// Reading a file for the comparison as lines, remembering its encoding and
// line-ending style, and writing lines back in that same form.
#include "compare/core/text_lines.h"
#include "platform/files/regular_file.h"
#include "platform/text/text_codec.h"

#include <QStringList>

#include <memory>

namespace cm {

struct CompareFile {
    QStringList lines;
    // The same lines as spans of the text, for the comparison; shared with
    // a comparison that runs on another thread.
    std::shared_ptr<const TextLines> text = std::make_shared<const TextLines>();
    TextFormat format;
};

// Splits at CR LF, LF or CR; a final line break ends the last line rather
// than starting an empty one.
QStringList SplitLines(const QByteArray& utf8);

ReadStatus LoadCompareFile(const QString& path, CompareFile* file, QString* error = nullptr);

// Every line followed by the file's own line break (LF for a file whose
// breaks were mixed or absent), in the file's encoding, through safeSave.
bool SaveCompareLines(const QString& path, const QStringList& lines, const TextFormat& format,
                      QString* error = nullptr);

} // namespace cm
