/*
 * Fills the form's settings from an ini file, and its interface lines from that ini file or from a
 * plain text file. RestoreSettings loads the ini, hands the parsed result to a TReader and has it
 * overwrite one field at a time, so an absent key does not reset a field. TReader looks up each
 * key and turns its trimmed text into a number, a flag or a range-checked value.
 * LoadInterfaceLines works apart from it and splits raw bytes into lines.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/form.h"
#include "game/settings.h"
#include "platform/byte_file.h"
#include "platform/ini_file.h"

namespace {

constexpr std::string_view kSection = "Vorlix settings";
constexpr std::string_view kLinesSection = "Vorlix settings.langu_Lines";
// The smallest picture the game's screens can be laid out in, and the largest side of any display.
constexpr int32_t kLeastDisplayWidth = 640, kLeastDisplayHeight = 480, kMaxDisplaySide = 16384;
// Bounds the list a Count in the file can make the reader allocate; Count=5000 gives 1000 lines.
constexpr int32_t kMaxLines = 1000;

// Blanks and control characters at both ends go.
bool IsBlank(char c) {
  // The cast keeps bytes above 127 from comparing as negative where char is signed, which would
  // trim them as blanks.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal integer with an optional sign; anything else (or out of range) reads as 0.
int32_t IntegerOrZero(std::string_view text) {
  // std::from_chars accepts a minus but no plus, so the plus is removed here. The check after it
  // keeps "+-5" from being read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return 0;
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the end of the text makes "12px" read as 0 instead of 12; empty text fails in
  // from_chars and gives 0 too.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

struct TReader {
  const TIniFile& Ini;

  std::optional<std::string> Text(std::string_view section, std::string_view key) const {
    std::optional<std::string> value = FindIniValue(Ini, section, key);
    if (value) *value = std::string(TrimBlanks(*value));
    return value;
  }

  // A missing key leaves the value as it was.
  void Integer(std::string_view key, int32_t& value) const {
    if (auto text = Text(kSection, key)) value = IntegerOrZero(*text);
  }

  // "True" or "False" without case; other text leaves the value.
  void Boolean(std::string_view key, bool& value) const {
    if (auto text = Text(kSection, key)) {
      if (SameTextNoCase(*text, "True"))
        value = true;
      else if (SameTextNoCase(*text, "False"))
        value = false;
    }
  }

  // The clamp runs even when the key is absent, so the field ends in 0..100 either way. "150"
  // gives 100, and text that is no number gives 0.
  void Volume(std::string_view key, int32_t& value) const {
    Integer(key, value);
    value = std::clamp(value, 0, 100);
  }

  // A side the game cannot use goes back to its default, said on stderr with the text as the
  // file has it.
  void DisplaySide(std::string_view key, int32_t& value, int32_t least, int32_t fallback) const {
    const std::optional<std::string> text = Text(kSection, key);
    if (!text) return;
    value = IntegerOrZero(*text);
    // With a least of 640, "320" is reported and replaced by the fallback. Text that is no number
    // arrives here as 0 and is refused the same way.
    if (value >= least && value <= kMaxDisplaySide) return;
    std::fprintf(stderr, "Vorlix: the settings' %.*s=%.*s is outside %d..%d; the game uses %d.\n",
                 static_cast<int>(key.size()), key.data(), static_cast<int>(text->size()),
                 text->data(), least, kMaxDisplaySide, fallback);
    value = fallback;
  }

  void Lines(std::vector<std::string>& lines) const {
    int32_t count = 0;
    if (auto text = Text(kLinesSection, "Count")) count = IntegerOrZero(*text);
    // Without a positive Count the lines already in place stay; past this point they are all
    // replaced.
    if (count <= 0) return;
    count = std::min(count, kMaxLines);
    lines.assign(static_cast<size_t>(count), std::string());
    for (int32_t i = 0; i < count; ++i)
      if (auto item = FindIniValue(Ini, kLinesSection, "Item" + std::to_string(i)))
        lines[static_cast<size_t>(i)] = *item;
  }
};

} // namespace

void RestoreSettings(Tvform& f, const std::string& path) {
  TIniFile ini;
  const TIniRead loaded = LoadIniFile(path, ini);
  if (loaded == TIniRead::TooLong)
    std::fprintf(stderr,
                 "Vorlix: the settings \"%s\" are longer than %zu bytes, which no settings file "
                 "is; the game uses its defaults.\n",
                 path.c_str(), kMaxIniFileBytes);
  if (loaded != TIniRead::Read) return;
  TReader read{ini};
  int32_t formVersion = 0;
  read.Integer("FormVersion", formVersion);
  // A missing or non-numeric FormVersion counts as 0 and passes; a negative one ends the restore
  // before any field changes.
  if (formVersion < 0) return;

  TSettings& s = f.Settings;
  const TSettings defaults;
  read.DisplaySide("ddraw_DisplayWidth", s.DisplayWidth, kLeastDisplayWidth, defaults.DisplayWidth);
  read.DisplaySide("ddraw_DisplayHeight", s.DisplayHeight, kLeastDisplayHeight,
                   defaults.DisplayHeight);
  read.Integer("ddraw_DisplayBitCount", s.DisplayBitCount);
  read.Boolean("ddraw_DisplayFixedBitCount", s.DisplayFixedBitCount);
  read.Boolean("ddraw_DisplayFixedRatio", s.DisplayFixedRatio);
  read.Boolean("ddraw_DisplayFixedSize", s.DisplayFixedSize);
  read.Integer("Motblur_Tag", s.Motblur);
  read.Integer("Smoothing_Tag", s.Smoothing);
  read.Integer("Texquality_Tag", s.Texquality);
  read.Integer("Plamusic_Tag", s.Plamusic);
  read.Integer("Plasound_Tag", s.Plasound);
  read.Volume("t_musicvolume_Position", s.MusicVolume);
  read.Volume("t_soundsvolume_Position", s.SoundsVolume);
  read.Lines(f.Langu);
}

bool LoadInterfaceLines(Tvform& f, const std::string& path) {
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, data)) return false;
  // A line ends at CR LF, LF or a lone CR; a break at the very end adds no line.
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < data.size(); ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is emptied before the next line is
      // collected.
      current.clear();
      // Skips the LF of a CR LF pair, which would otherwise add an empty line between the two.
      if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  // The old lines survive a failed read; an empty file replaces them with an empty list and
  // returns true.
  f.Langu = std::move(lines);
  return true;
}
