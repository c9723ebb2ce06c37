#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/fade.h"
#include "game/form.h"
#include "game/scores.h"
#include "game/short_string.h"
#include "game/world_lists.h"
#include "platform/byte_file.h"
#include "scores_fixture.h"
#include "support/host.h"

namespace {

// A game of its own whose program folder is that of another host.
struct TGame {
  explicit TGame(const std::string& exeDir) { host.Form().ExeDir = exeDir; }
  Tvform& f() { return host.Form(); }

  // Plays the game over of a hard game (its score counts whole) through the fade's end.
  void EndWithScore(const std::string& name, int32_t score) {
    TWorld& w = host.World();
    w.GameState = TGameState::Game;
    w.Difficulty = 2;
    w.Score = score;
    w.GameOver = 1;
    w.Bodies[kPlayerUnit].Lives = -1;
    ToShortString(w.PlayerName, name);
    StartFade(f(), {0, 0, 0, 1}, -0.04f); // passes 1 at the next step
    UpdateFade(f());
  }

  THeadlessHost host;
};

TEntries FileEntries(const std::string& exeDir) {
  return EntriesOf(TableInFile(exeDir + "gdata/scores.dat"));
}

} // namespace

// Two games in one folder: each keeps the other's entry, whichever closes last, and an entry is
// in the file from its game over on.
class SharedScores : public ::testing::TestWithParam<bool> {};

TEST_P(SharedScores, BothGamesEntriesSurviveEitherCloseOrder) {
  THeadlessHost folder;
  const std::string dir = folder.Form().ExeDir;
  folder.WriteFile("gdata/scores.dat", std::vector<uint8_t>(sizeof(TScores), 0));
  TGame a(dir), b(dir);
  LoadScores(a.f());
  LoadScores(b.f());

  a.EndWithScore("Anna", 600);
  EXPECT_EQ(a.f().ScorePlace, 1);
  EXPECT_EQ(FileEntries(dir), (TEntries{{"Anna", 600}}));
  b.EndWithScore("Bert", 700);
  EXPECT_EQ(b.f().ScorePlace, 1); // the place in the table as stored, above Anna's
  EXPECT_EQ(b.f().Scores.Entries[1].Score, 600);

  const bool aFirst = GetParam();
  EXPECT_TRUE(FormClose(aFirst ? a.f() : b.f()));
  EXPECT_TRUE(FormClose(aFirst ? b.f() : a.f()));
  EXPECT_EQ(FileEntries(dir), (TEntries{{"Bert", 700}, {"Anna", 600}}));
}

INSTANTIATE_TEST_SUITE_P(CloseOrders, SharedScores, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AFirst" : "BFirst"; });

// Games writing at the same moment wait for each other's lock: no entry and no best level is lost.
TEST(SharedScores, WritersAtOnceLoseNothing) {
  THeadlessHost folder;
  const std::string dir = folder.Form().ExeDir;
  folder.WriteFile("gdata/scores.dat", std::vector<uint8_t>(sizeof(TScores), 0));
  constexpr int kGames = 5, kEach = 2;
  std::vector<std::unique_ptr<TGame>> games;
  for (int g = 0; g < kGames; ++g) {
    games.push_back(std::make_unique<TGame>(dir));
    LoadScores(games.back()->f());
  }
  std::vector<std::thread> threads;
  for (int g = 0; g < kGames; ++g)
    threads.emplace_back([&, g] {
      Tvform& f = games[g]->f();
      for (int k = 0; k < kEach; ++k) {
        RecordHighScore(f, "G" + std::to_string(g), 100 * (g * kEach + k + 1));
        RaiseBestLevel(f, g * kEach + k + 1);
      }
    });
  for (std::thread& t : threads) t.join();

  std::vector<int32_t> scores;
  for (const auto& entry : FileEntries(dir)) scores.push_back(entry.second);
  EXPECT_EQ(scores, (std::vector<int32_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
  std::vector<uint8_t> data;
  ASSERT_TRUE(ReadWholeFile(dir + "gdata/scores.dat", data));
  EXPECT_EQ(data[0], kGames * kEach);
  for (const auto& game : games) EXPECT_TRUE(game->host.Messages.empty());
}
