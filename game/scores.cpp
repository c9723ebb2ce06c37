#include "game/scores.h"

#include <algorithm>
#include <cstdio>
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

// Something that stands as the file but can never be opened stays for the player to see, and
// nothing is written over it.
std::string KeepUnreadableFile(Tvform& f, const std::string& path) {
  f.ScoresFileBroken = 1;
  return "The high scores \"" + path +
         "\" cannot be read; they are kept as they are and nothing is written over them.";
}

// The table that the file's first bytes make over base (a shorter file fills only its part).
TScores TableOver(TScores base, const std::vector<uint8_t>& data) {
  if (!data.empty()) std::memcpy(&base, data.data(), std::min(data.size(), sizeof(TScores)));
  return base;
}

// Writes table over the locked file. A damaged file gets a second name first (".bad"), so
// nothing the player had is lost and the path never stands empty; when the write then fails,
// that name goes again and the next write moves the file aside anew. A damaged file that cannot
// be given a second name is kept and nothing is written over it. True when the table was
// written.
bool ReplaceTable(Tvform& f, const TFileLock& lock, const std::string& path, bool damaged,
                  const TScores& table, std::vector<std::string>& messages) {
  std::string aside;
  if (damaged && (aside = lock.KeepAside(".bad")).empty()) {
    f.ScoresFileBroken = 1;
    messages.push_back("The high scores \"" + path +
                       "\" are damaged and cannot be moved aside; they are kept as they are and "
                       "nothing is written over them.");
    return false;
  }
  if (!SaveScores(table, lock.Path())) {
    if (damaged) std::remove(aside.c_str());
    messages.push_back("Cannot create file \"" + path + "\".");
    return false;
  }
  if (damaged)
    messages.push_back("The high scores \"" + path + "\" are damaged; they were moved to \"" +
                       aside + "\" and the table starts empty.");
  return true;
}

// The place of the last score entered, or 0.
int32_t ApplyChanges(TScores& table, const TScoreChanges& changes) {
  table.BestLevel = std::max(table.BestLevel, changes.BestLevel);
  int32_t place = 0;
  for (const TScoreChanges::TEntry& e : changes.Entries)
    place = InsertHighScore(table, e.Name, e.Score);
  return place;
}

void AddChanges(TScoreChanges& to, const TScoreChanges& changes) {
  to.BestLevel = std::max(to.BestLevel, changes.BestLevel);
  to.Entries.insert(to.Entries.end(), changes.Entries.begin(), changes.Entries.end());
}

// Why a write stored nothing, and what becomes of the changes.
std::string NotStored(const std::string& why, bool closing) {
  return why + (closing ? "; this game's changes to them are not stored."
                        : "; the change is kept for the next write.");
}

// The change joins those that no write has stored yet. Under the file's lock: reads what it
// holds, applies them all and writes the result, which becomes the table in memory. Without a
// file to write (none read at start-up, or one that can never be opened) the change goes to the
// table in memory only. When the file cannot be created, opened or read for now, or locked in
// time, or the write fails, the changes wait for the next write and the table in memory shows
// them meanwhile. Messages wait until the lock is released. place: that of the last score
// entered. False when changes are left unstored.
bool StoreChanges(Tvform& f, const TScoreChanges& change, int32_t& place, bool closing = false) {
  AddChanges(f.ScoreChanges, change);
  std::vector<std::string> messages;
  bool stored = false, readNow = false;
  if (f.ScoresRead && !f.ScoresFileBroken) {
    const std::string path = ScoresPath(f);
    TFileLock lock(path, f.Services.QuitRequested);
    std::vector<uint8_t> data;
    if (lock.FailedForNow()) {
      messages.push_back(
          NotStored("The high scores \"" + path + "\" cannot be opened just now", closing));
    } else if (lock.State() == TFileState::Missing) {
      messages.push_back("Cannot create file \"" + path + "\".");
    } else if (lock.State() != TFileState::File) {
      messages.push_back(KeepUnreadableFile(f, path));
    } else if (lock.Hold() == TLockHold::Busy) {
      messages.push_back(
          NotStored("The high scores \"" + path + "\" are locked by another program", closing));
    } else if (!lock.Read(data, sizeof(TScores))) {
      messages.push_back(
          NotStored("The high scores \"" + path + "\" cannot be read just now", closing));
    } else {
      TScores table = TableOver(TScores{}, data);
      const bool damaged = !IsValidScoreTable(table);
      if (damaged) table = TScores{};
      place = ApplyChanges(table, f.ScoreChanges);
      stored = ReplaceTable(f, lock, path, damaged, table, messages);
      readNow = !f.ScoresFileBroken;
      if (readNow) f.Scores = table;
      if (stored) f.ScoreChanges = TScoreChanges{};
    }
  }
  // The table in memory already shows the changes that wait.
  if (!readNow) place = ApplyChanges(f.Scores, change);
  if (!f.ScoresRead || f.ScoresFileBroken) {
    f.ScoreChanges = TScoreChanges{};
    stored = true;
  }
  for (const std::string& message : messages) Show(f, message);
  return stored;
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
  std::vector<std::string> messages;
  {
    TFileLock lock(path, f.Services.QuitRequested);
    std::vector<uint8_t> data;
    if (lock.FailedForNow()) {
      messages.push_back("The high scores \"" + path +
                         "\" cannot be opened just now; they are read again at the next write.");
    } else if (lock.State() == TFileState::NotAFile || lock.State() == TFileState::Unreadable) {
      messages.push_back(KeepUnreadableFile(f, path));
    } else if (lock.State() == TFileState::File) {
      const bool read = lock.Read(data, sizeof(TScores));
      const TScores table = TableOver(f.Scores, data);
      if (!read) {
        messages.push_back("The high scores \"" + path +
                           "\" cannot be read just now; they are read again at the next write.");
      } else if (IsValidScoreTable(table)) {
        f.Scores = table;
      } else {
        // Only a file read under the lock goes aside; one read without it waits for the next
        // write.
        f.Scores = TScores{};
        if (lock.Hold() != TLockHold::Busy) ReplaceTable(f, lock, path, true, f.Scores, messages);
      }
    }
  }
  for (const std::string& message : messages) Show(f, message);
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
  TScoreChanges change;
  change.Entries.push_back({TableName(name), score});
  int32_t place = 0;
  StoreChanges(f, change, place);
  return place;
}

void RaiseBestLevel(Tvform& f, int32_t n) {
  if (n <= f.Scores.BestLevel) return;
  TScoreChanges change;
  change.BestLevel = n;
  int32_t place = 0;
  StoreChanges(f, change, place);
}

bool FormClose(Tvform& f) {
  if (!f.ScoresRead || f.ScoresFileBroken) return true;
  int32_t place = 0;
  return StoreChanges(f, TScoreChanges{}, place, true);
}
