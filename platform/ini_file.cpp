/*
 * Reads a bounded file into memory, cuts the text into lines and builds a list of sections with
 * their entries, which lookups then scan in file order. Parsing never fails: a line that fits no
 * form is skipped. Duplicates are stored too; the lookup decides which one wins.
 */
#include "platform/ini_file.h"

#include <cstdint>

#include "platform/byte_file.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

void ParseLine(std::string_view line, TIniFile& ini) {
  std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() == ';') return;
  if (trimmed.front() == '[') {
    size_t close = trimmed.find(']');
    // Without a closing bracket the line is skipped, and the keys below it join the section
    // before.
    if (close == std::string_view::npos) return;
    // In "[ab]" the bracket closes at 3, so two characters are taken from 1.
    ini.Sections.push_back({std::string(TrimBlanks(trimmed.substr(1, close - 1))), {}});
    return;
  }
  // Splits the untrimmed line so that the value keeps its blanks: " a = b " gives key "a" and
  // value " b ".
  size_t eq = line.find('=');
  if (eq == std::string_view::npos || ini.Sections.empty()) return;
  std::string_view key = TrimBlanks(line.substr(0, eq));
  if (key.empty()) return;
  ini.Sections.back().Entries.push_back({std::string(key), std::string(line.substr(eq + 1))});
}

} // namespace

TIniFile ParseIniText(std::string_view text) {
  TIniFile ini;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    ParseLine(line, ini);
    if (end == std::string_view::npos) break;
    // CR LF is one line end; either character alone is one too.
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return ini;
}

TIniRead LoadIniFile(const std::string& path, TIniFile& ini) {
  ini = {};
  // One byte past the bound tells a longer file without reading it all.
  std::vector<uint8_t> data;
  if (ReadFileAt(path, data, kMaxIniFileBytes + 1) != TFileState::File) return TIniRead::Unreadable;
  if (data.size() > kMaxIniFileBytes) return TIniRead::TooLong;
  ini = ParseIniText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  return TIniRead::Read;
}

std::optional<std::string> FindIniValue(const TIniFile& ini, std::string_view section,
                                        std::string_view key) {
  for (const TIniSection& s : ini.Sections) {
    if (!SameName(s.Name, section)) continue;
    for (const TIniEntry& e : s.Entries)
      if (SameName(e.Key, key)) return e.Value;
    // Ends at the first section of that name even when it lacks the key; a later namesake is not
    // searched.
    return std::nullopt;
  }
  return std::nullopt;
}
