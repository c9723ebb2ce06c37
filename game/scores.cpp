#include "game/scores.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/form.h"
#include "game/levels.h"
#include "game/short_string.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "platform/file_lock.h"

namespace {

constexpr int kPlaces = 10;

// The font sheets draw the Latin-1 printable characters.
bool IsDrawableCharacter(uint8_t c) {
  return (c >= 32 && c < 127) || c >= 160;
}

// The stored name: drawable characters only, at most kMaxScoreNameLength of them.
std::string TableName(std::string_view name) {
  std::string kept;
  for (char c : name)
    if (kept.size() < kMaxScoreNameLength && IsDrawableCharacter(static_cast<uint8_t>(c)))
      kept += c;
  return kept;
}

void Show(Tvform& f, const std::string& text) {
  if (f.Services.ShowMessage) f.Services.ShowMessage(text);
}

std::string ScoresPath(const Tvform& f) {
  return ResolveDataPath(f.ExeDir, kScoresFile);
}

// Something that is no readable file stays for the player to see, and nothing is written over it.
std::string KeepUnreadableFile(Tvform& f, const std::string& path) {
  f.ScoresFileBroken = 1;
  return "The high scores \"" + path +
         "\" cannot be read; they are kept as they are and nothing is written over them.";
}

// A damaged table goes aside under another name, so nothing the player had is lost, and an empty
// table takes its place. When it cannot be moved, nothing is written over it. The message.
std::string PutDamagedFileAside(Tvform& f, const std::string& path) {
  const std::string aside = RenameAside(path, ".bad");
  if (!aside.empty())
    return "The high scores \"" + path + "\" are damaged; they were moved to \"" + aside +
           "\" and the table starts empty.";
  f.ScoresFileBroken = 1;
  return "The high scores \"" + path +
         "\" are damaged and cannot be moved aside; they are kept as they are and nothing is "
         "written over them.";
}

// The place of the last score entered, or 0.
int32_t ApplyChanges(TScores& table, const TScoreChanges& changes) {
  table.BestLevel = std::max(table.BestLevel, changes.BestLevel);
  int32_t place = 0;
  for (const TScoreChanges::TEntry& e : changes.Entries)
    place = InsertHighScore(table, e.Name, e.Score);
  return place;
}

// Under the file's lock: reads what it holds, applies the changes not yet stored and writes the
// result, which becomes the table in memory. Without a file to write (none read at start-up, or
// one that cannot be read) the changes go to the table in memory only. Messages wait until the
// lock is released. The place of the last score entered; written is false when the write failed.
int32_t StoreChanges(Tvform& f, bool& written) {
  written = true;
  std::string path, message;
  int32_t place = 0;
  if (f.ScoresRead && !f.ScoresFileBroken) {
    path = ScoresPath(f);
    TFileLock lock(path);
    std::vector<uint8_t> data;
    const TFileState state = lock.Read(data, sizeof(TScores));
    TScores table{};
    if (state == TFileState::NotAFile || state == TFileState::Unreadable) {
      message = KeepUnreadableFile(f, path);
    } else {
      if (!data.empty()) std::memcpy(&table, data.data(), data.size());
      if (!IsValidScoreTable(table)) {
        message = PutDamagedFileAside(f, path);
        table = TScores{};
      }
    }
    if (!f.ScoresFileBroken) {
      place = ApplyChanges(table, f.ScoreChanges);
      written = SaveScores(table, path);
      f.Scores = table;
      if (written) f.ScoreChanges = TScoreChanges{};
    }
  }
  if (!f.ScoresRead || f.ScoresFileBroken) {
    place = ApplyChanges(f.Scores, f.ScoreChanges);
    f.ScoreChanges = TScoreChanges{};
  }
  if (!message.empty()) Show(f, message);
  if (!written) Show(f, "Cannot create file \"" + path + "\".");
  return place;
}

} // namespace

bool IsValidScoreTable(const TScores& scores) {
  if (scores.BestLevel < 0 || scores.BestLevel > kLastLevel) return false;
  for (int i = 0; i < kPlaces; ++i) {
    if (scores.Entries[i].Score < 0) return false;
    if (i > 0 && scores.Entries[i].Score > scores.Entries[i - 1].Score) return false;
  }
  return true;
}

void LoadScores(Tvform& f) {
  const std::string path = ScoresPath(f);
  f.ScoresRead = 1;
  f.ScoresFileBroken = 0;
  std::vector<uint8_t> data;
  const TFileState state = ReadFileAt(path, data);
  if (state == TFileState::Missing) return;
  if (state != TFileState::File) {
    Show(f, KeepUnreadableFile(f, path));
    return;
  }
  TScores table = f.Scores;
  if (!data.empty()) std::memcpy(&table, data.data(), std::min(data.size(), sizeof(TScores)));
  if (IsValidScoreTable(table)) {
    f.Scores = table;
    return;
  }
  f.Scores = TScores{};
  Show(f, PutDamagedFileAside(f, path));
}

int32_t InsertHighScore(TScores& scores, std::string_view name, int32_t score) {
  int place = 0;
  for (int i = 1; i <= kPlaces && place == 0; ++i)
    if (scores.Entries[i - 1].Score < score) place = i;
  if (place == 0) return 0;
  for (int k = kPlaces - 1; k >= place; --k) scores.Entries[k] = scores.Entries[k - 1];
  TScoreEntry& entry = scores.Entries[place - 1];
  ToShortString(entry.Name, TableName(name));
  entry.Score = score;
  return place;
}

bool SaveScores(const TScores& scores, const std::string& path) {
  if (path.empty()) return false;
  return WriteFileReplacing(path, &scores, sizeof(TScores));
}

int32_t RecordHighScore(Tvform& f, std::string_view name, int32_t score) {
  TScores probe = f.Scores;
  if (InsertHighScore(probe, name, score) == 0) return 0;
  f.ScoreChanges.Entries.push_back({TableName(name), score});
  bool written;
  return StoreChanges(f, written);
}

void RaiseBestLevel(Tvform& f, int32_t n) {
  if (n <= f.Scores.BestLevel) return;
  f.ScoreChanges.BestLevel = std::max(f.ScoreChanges.BestLevel, n);
  bool written;
  StoreChanges(f, written);
}

bool FormClose(Tvform& f) {
  if (!f.ScoresRead || f.ScoresFileBroken) return true;
  bool written;
  StoreChanges(f, written);
  return written;
}
