/*
 * Builds score tables in memory and turns them into raw bytes, so a test can compare a whole file
 * with a whole table. A test writes such bytes into the game folder, lets the game work on them
 * through f(), and reads the result back with FileBytes or TableInFile. Read failures are reported
 * without ending the helper, which then returns what it has.
 */
#pragma once
// High-score tables built in code, and a headless game whose folder holds "gdata/scores.dat".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/form.h"
#include "game/scores_block.h"
#include "game/short_string.h"
#include "platform/byte_file.h"
#include "support/host.h"

inline std::vector<uint8_t> Bytes(const TScores& t) {
  const auto* p = reinterpret_cast<const uint8_t*>(&t);
  return std::vector<uint8_t>(p, p + sizeof t);
}

// Places 1, 2, ... with the names P1, P2, ...
inline TScores Table(const std::vector<int32_t>& scores) {
  // Entries past the given scores stay zero. The loop has no bound check, so pass at most ten
  // scores.
  TScores t{};
  for (size_t i = 0; i < scores.size(); ++i) {
    ToShortString(t.Entries[i].Name, "P" + std::to_string(i + 1));
    t.Entries[i].Score = scores[i];
  }
  return t;
}

using TEntries = std::vector<std::pair<std::string, int32_t>>;

// The entries of a table with a score, best first.
inline TEntries EntriesOf(const TScores& t) {
  TEntries entries;
  for (const TScoreEntry& e : t.Entries)
    if (e.Score > 0) entries.emplace_back(FromShortString(e.Name), e.Score);
  return entries;
}

inline TScores TableInFile(const std::string& path) {
  std::vector<uint8_t> data;
  EXPECT_TRUE(ReadWholeFile(path, data)) << path;
  EXPECT_EQ(data.size(), sizeof(TScores)) << path;
  TScores t{};
  // A short file leaves the rest of the table zero, and a long one is cut to the table's size.
  std::memcpy(&t, data.data(), std::min(data.size(), sizeof t));
  return t;
}

class ScoresFileTest : public ::testing::Test {
protected:
  Tvform& f() { return host.Form(); }
  std::string ScoresPath() const { return (host.Dir() / "gdata/scores.dat").string(); }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(host.Dir() / "gdata"))
      names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<uint8_t> FileBytes() const {
    std::vector<uint8_t> data;
    EXPECT_TRUE(ReadWholeFile(ScoresPath(), data));
    return data;
  }
  THeadlessHost host;
};
