#include "game/scores.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/form.h"
#include "game/short_string.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"

namespace {

constexpr int32_t kLastLevel = 14;
constexpr int kPlaces = 10;

// The font sheets draw the Latin-1 printable characters.
bool IsDrawableCharacter(uint8_t c) {
  return (c >= 32 && c < 127) || c >= 160;
}

bool IsValidEntry(const TScoreEntry& e) {
  if (e.Name[0] > kMaxScoreNameLength || e.Score < 0) return false;
  for (int i = 1; i <= e.Name[0]; ++i)
    if (!IsDrawableCharacter(e.Name[i])) return false;
  return true;
}

// The stored name: drawable characters only, at most kMaxScoreNameLength of them.
std::string TableName(std::string_view name) {
  std::string kept;
  for (char c : name)
    if (kept.size() < kMaxScoreNameLength && IsDrawableCharacter(static_cast<uint8_t>(c)))
      kept += c;
  return kept;
}

void ReportWriteError(Tvform& f, const std::string& path) {
  if (f.Services.ShowMessage) f.Services.ShowMessage("Cannot create file \"" + path + "\".");
}

// A damaged table goes aside under another name, so nothing the player had is lost, and the
// game starts from an empty one.
void PutDamagedFileAside(Tvform& f, const std::string& path) {
  f.Scores = TScores{};
  std::string aside = RenameAside(path, ".bad");
  // When it cannot be moved, the close must not overwrite it.
  if (aside.empty()) f.ScoresFileBroken = 1;
  if (!f.Services.ShowMessage) return;
  if (aside.empty())
    f.Services.ShowMessage("The high scores \"" + path +
                           "\" are damaged; the table starts empty and the file is kept.");
  else
    f.Services.ShowMessage("The high scores \"" + path + "\" are damaged; they were moved to \"" +
                           aside + "\" and the table starts empty.");
}

} // namespace

bool IsValidScoreTable(const TScores& scores) {
  if (scores.BestLevel < 0 || scores.BestLevel > kLastLevel) return false;
  for (int i = 0; i < kPlaces; ++i) {
    if (!IsValidEntry(scores.Entries[i])) return false;
    if (i > 0 && scores.Entries[i].Score > scores.Entries[i - 1].Score) return false;
  }
  return true;
}

void LoadScores(Tvform& f) {
  std::string path = ResolveDataPath(f.ExeDir, kScoresFile);
  f.ScoresRead = 1;
  f.ScoresFileBroken = 0;
  std::vector<uint8_t> data;
  if (!FileExists(path) || !ReadWholeFile(path, data)) {
    // Something that is no readable file stands there: leave it for the player to see.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) f.ScoresFileBroken = 1;
    return;
  }
  TScores table = f.Scores;
  if (!data.empty()) std::memcpy(&table, data.data(), std::min(data.size(), sizeof(TScores)));
  if (IsValidScoreTable(table))
    f.Scores = table;
  else
    PutDamagedFileAside(f, path);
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

bool FormClose(Tvform& f) {
  if (!f.ScoresRead || f.ScoresFileBroken) return true;
  std::string path = ResolveDataPath(f.ExeDir, kScoresFile);
  if (SaveScores(f.Scores, path)) return true;
  ReportWriteError(f, path);
  return false;
}
