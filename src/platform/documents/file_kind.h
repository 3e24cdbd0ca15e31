#pragma once
// The text-or-binary test every open goes through.
#include <QByteArray>
#include <QString>

namespace cm {

enum class FileKind { Missing = 0, Utf16 = 1, Utf8 = 2, Text = 3, Binary = 4, Empty = 5 };

// How many bytes the test reads from the start of the file; the last of them
// is read but never examined.
constexpr qint64 kFileKindWindow = 65537;

// The decision on the bytes read (at most kFileKindWindow of them). Empty
// data is Empty.
FileKind classifyFileHead(const QByteArray& head);

// Missing when the name is not a regular file or cannot be read.
FileKind DetectFileKind(const QString& fileName);

} // namespace cm
