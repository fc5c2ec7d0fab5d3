#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Whole files at UTF-8 paths.
// The whole file, or nullopt when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);
// The file's first maxBytes bytes (all of it when shorter), or nullopt when it cannot be opened or read.
std::optional<std::string> readFileStart(const std::string& path, std::size_t maxBytes);
// Writes the bytes to a new, unpredictably named file in the same folder (Qt's QSaveFile), flushes them to
// the disk and renames it over path, so a crash never leaves the file half written, and a file or link that
// someone else planted in the folder is never opened. False, with the old file kept, when anything fails.
bool replaceFileAtomically(const std::string& path, const std::string& bytes);
