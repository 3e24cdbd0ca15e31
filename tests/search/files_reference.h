#pragma once
// A slow, plain reading of the find/replace-in-files matching rule, written
// apart from the engine: decode the whole file, split it into lines, test
// every character position. The engine's fast paths must agree with it.
#include "search/core/files_replace.h"

namespace cm::test {

// nullopt when the file cannot be read or is binary, as findInFile.
std::optional<FileHits> referenceFind(const QByteArray& bytes, const FilesSearchOptions& options);
// nullopt for bytes that are not text, as replaceInBytes.
std::optional<FileReplacement> referenceReplace(const QByteArray& bytes, const FilesSearchOptions& options);

} // namespace cm::test
