#pragma once
// A read-only ini file: "[section]" lines and "key=value" lines. Section and key names compare
// without case; values are kept as they stand (everything after the first '=' up to the line
// end). The first section of a name and the first key of a name in it win.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TIniEntry {
  std::string Key;
  std::string Value;
};

struct TIniSection {
  std::string Name;
  std::vector<TIniEntry> Entries;
};

struct TIniFile {
  std::vector<TIniSection> Sections;
};

// No ini file the game reads is longer; one that is, is not read past this.
inline constexpr size_t kMaxIniFileBytes = size_t{1} << 20;

TIniFile ParseIniText(std::string_view text);
enum class TIniRead { Read, Unreadable, TooLong };
// Reads the file when it can be read and is at most kMaxIniFileBytes long; otherwise ini is
// empty.
TIniRead LoadIniFile(const std::string& path, TIniFile& ini);

// The value of key in section, or nothing when either is missing.
std::optional<std::string> FindIniValue(const TIniFile& ini, std::string_view section,
                                        std::string_view key);
