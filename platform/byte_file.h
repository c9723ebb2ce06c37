#pragma once
// Whole-file reads and safe whole-file writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data);
bool FileExists(const std::string& path);

// What stands at a path: nothing, a file, something that is no file (a folder, a device), or a
// name that cannot be followed or read (a link to nowhere, no permission).
enum class TFileState { Missing, File, NotAFile, Unreadable };
// Looks without opening.
TFileState FileStateAt(const std::string& path);
// Reads the file when one stands there, at most its first `most` bytes; File only when the
// read succeeded.
TFileState ReadFileAt(const std::string& path, std::vector<uint8_t>& data, size_t most = SIZE_MAX);

// The file that path leads to: the end of its symbolic links, or path itself when it leads to
// nothing (no file, a link to nowhere).
std::string LinkTarget(const std::string& path);

// Writes a temporary file of its own beside the file path leads to ("NAME.tmp-PID-XXXXXX"),
// flushes it to disk and renames it over that file (a link at path stays a link), then flushes
// the folder; the old file survives any failure, and two writers at once never share a
// temporary. Temporaries left by a writer that died are removed first. True once the file was
// replaced: a folder that cannot be flushed after that is only noted on stderr.
bool WriteFileReplacing(const std::string& path, const void* data, size_t size);

enum class TNewFile { Created, Taken, Failed };
// Creates path as a new file holding the bytes, flushed to disk, never over anything that stands
// there (Taken: a file, a folder, a link). A write that fails removes what it created.
TNewFile CreateNewFile(const std::string& path, const void* data, size_t size);
// The same with all the bytes of an open file.
TNewFile CopyToNewFile(int from, const std::string& path);
