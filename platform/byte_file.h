#pragma once
// Whole-file reads and safe whole-file writes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data);
bool FileExists(const std::string& path);

// What stands at a path: nothing, a file, something that is no file (a folder, a device), or a
// name that cannot be followed or read (a link to nowhere, no permission).
enum class TFileState { Missing, File, NotAFile, Unreadable };
// Looks without opening.
TFileState FileStateAt(const std::string& path);
// Reads the whole file when one stands there; File only when the read succeeded.
TFileState ReadFileAt(const std::string& path, std::vector<uint8_t>& data);

// Writes a temporary file of its own beside path ("NAME.tmp-PID-XXXXXX"), flushes it to disk and
// renames it over path, then flushes the folder; the old file survives any failure, and two
// writers at once never share a temporary. Temporaries left by a writer that died are removed
// first. False when anything failed.
bool WriteFileReplacing(const std::string& path, const void* data, size_t size);

// Renames path to path + suffix, or to path + suffix + 2, 3, ... when that name is taken, so no
// file is overwritten; the new name, or empty when the rename failed.
std::string RenameAside(const std::string& path, std::string_view suffix);
