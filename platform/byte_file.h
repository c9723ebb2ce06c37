#pragma once
// Whole-file reads and safe whole-file writes.

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data);
bool FileExists(const std::string& path);
// Writes a temporary file beside path and renames it over path, so the old file survives
// any failure; false when anything failed.
bool WriteFileReplacing(const std::string& path, const void* data, size_t size);
