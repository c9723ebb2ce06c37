// The human pilot plays on what the screen shows and nothing else, and takes it in only a
// reaction later, with eyes that err: what it cannot see can be changed under its eyes and it
// presses the same keys, what it sees last it cannot yet act on, and the game it plays is the
// game its keys alone make. Pilots that see more fail these checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/player_start.h"
#include "engine/delphi_math.h"
#include "game/form.h"
#include "game/random.h"
#include "game/world_lists.h"
#include "human/camera_view.h"
#include "human/human_pilot.h"
#include "support/host.h"
#include "support/named_case.h"
#include "tools/gdata_support.h"

namespace {

using named_case::PrintTo;

constexpr int32_t kNormal = 1;
constexpr int32_t kFirstHero = 1;
constexpr uint32_t kSeed = 3;
constexpr int kSteps = 2400;
constexpr double kOffScreen = 1.0; // how far outside the picture a unit counts as off the screen
constexpr int kCellReach = 13;     // the cells around the creature the eyes look at
constexpr int kChecked[] = {2, 4, 13, 14};

// A pilot to put to the checks: the human pilot, or one made to see more than a person does.
struct TPilotKind {
  const char* Name;
  TPilotProfile Profile;
  TSightChange Sight;
};

const TPilotKind kHonest{"Honest", kPractisedPlayer, {}};

TVec3 GroundCentre(const TLevelBlock& level, int x, int z) {
  return {x + 0.5f, static_cast<float>(GroundOf(level, x + 0.5, z + 0.5)), z + 0.5f};
}

void ToggleTree(TBoardCell& c) {
  c.Decor = c.Decor == TDecorKind::FirTree ? TDecorKind::None : TDecorKind::FirTree;
}

// Something the screen does not show, changed in the world the pilot is shown.
struct TUnseenChange {
  const char* Name;
  void (*Change)(TWorld& shown);
  bool OtherChance = false; // the game's random numbers run on while the pilot looks and thinks
};

const TUnseenChange kUnseenChanges[] = {
    {"TheGamesRandomState", nullptr, true},
    // Outside the picture and then some: turned, a cell nearer, further on in its cycle.
    {"UnitsOffScreen",
     [](TWorld& w) {
       const TVec3 at = w.Units[kPlayerUnit].Pos;
       const TCameraView view(w);
       for (int u = 2; u <= w.UnitCount; ++u) {
         TUnit& unit = w.Units[u];
         const float dx = unit.Pos.x - at.x, dz = unit.Pos.z - at.z, d = std::hypot(dx, dz);
         if (view.Shows(unit.Pos, kOffScreen) || d < 1) continue;
         const TVec3 nearer{unit.Pos.x - dx / d, unit.Pos.y, unit.Pos.z - dz / d};
         if (!view.Shows(nearer, kOffScreen)) unit.Pos = nearer;
         unit.Heading += 1;
         unit.Anim += 90;
       }
     }},
    {"EnemyTimers",
     [](TWorld& w) {
       for (int u = 2; u <= w.UnitCount; ++u) {
         w.Units[u].AiState ^= 1;
         w.Units[u].PatrolStep += 9;
         w.FreezeDelay[u] += 30;
       }
     }},
    // Fresh balls about to shrink away, shrinking ones fresh.
    {"BallLife",
     [](TWorld& w) {
       for (int b = 1; b <= w.BallCount; ++b) w.Balls[b].Life = w.Balls[b].Life > 1 ? 0.01f : 15;
     }},
    // Inside the picture but behind the board's ground: trees put up or taken away, balls a
    // little aside where they stay hidden.
    {"ThingsBehindTheBoard",
     [](TWorld& w) {
       const TCameraView view(w);
       const TLevelBlock& level = w.LevelBlock;
       const int cx = Trunc(w.Units[kPlayerUnit].Pos.x), cz = Trunc(w.Units[kPlayerUnit].Pos.z);
       for (int x = std::max(0, cx - kCellReach); x <= std::min(kBoardSize - 1, cx + kCellReach);
            ++x)
         for (int z = std::max(0, cz - kCellReach); z <= std::min(kBoardSize - 1, cz + kCellReach);
              ++z) {
           const TVec3 centre = GroundCentre(level, x, z);
           if (view.Shows(centre) && view.BoardHides(level, centre)) ToggleTree(w.Cell(x, z));
         }
       for (int b = 1; b <= w.BallCount; ++b) {
         TVec3& p = w.Balls[b].Pos;
         const TVec3 aside{p.x + 0.2f, p.y, p.z};
         if (view.BoardHides(level, p) && view.BoardHides(level, aside)) p = aside;
       }
     }},
    // Cells well outside the picture: trees put up or taken away.
    {"GroundOffThePicture",
     [](TWorld& w) {
       const TCameraView view(w);
       for (int x = 0; x < kBoardSize; ++x)
         for (int z = 0; z < kBoardSize; ++z)
           if (!view.Shows(GroundCentre(w.LevelBlock, x, z), kOffScreen)) ToggleTree(w.Cell(x, z));
     }},
};

// While it lives the game's generator runs on another sequence; then it is put back.
class TOtherChance {
public:
  explicit TOtherChance(bool on) : on_(on), kept_(RandSeed) {
    if (on_) RandSeed = RandSeed * 1103515245u + 12345u;
  }
  ~TOtherChance() {
    if (on_) RandSeed = kept_;
  }

private:
  bool on_;
  uint32_t kept_;
};

// The keys the pilot holds in each step of a level, shown the world with the change made from
// frame changedFrom on.
std::vector<TKeys> KeysPlayed(const TPilotKind& kind, int level, const TUnseenChange* change,
                              int changedFrom = 1, int steps = kSteps) {
  THeadlessHost host(kSeed);
  BeginAsPlayer(host, level, kFirstHero, kNormal);
  const TWorld& w = host.World();
  THumanPilot pilot(kSeed, level, kind.Profile, kind.Sight);
  auto shown = std::make_unique<TWorld>();
  std::vector<TKeys> keys;
  for (int frame = 1; frame <= steps && w.GameState == 1 && w.Level == level; ++frame) {
    const bool changed = change && frame >= changedFrom;
    {
      TOtherChance chance(changed && change->OtherChance);
      keys.push_back(pilot.KeysFor(frame));
    }
    PressKeys(host, keys.back());
    host.Steps(1);
    host.Sounds.clear();
    *shown = w;
    if (changed && change->Change) change->Change(*shown);
    TOtherChance chance(changed && change->OtherChance);
    pilot.Look(*shown, frame);
  }
  return keys;
}

// The first step, counted from 1, whose keys differ; 0 when none does.
size_t FirstDifference(const std::vector<TKeys>& a, const std::vector<TKeys>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (!(a[i] == b[i])) return i + 1;
  return a.size() == b.size() ? 0 : n + 1;
}

// Each check tells what gave the pilot away, or nothing when it held.
std::string UnseenLeavesTheKeys(const TPilotKind& kind, const TUnseenChange& change) {
  for (const int level : kChecked) {
    const size_t differ =
        FirstDifference(KeysPlayed(kind, level, nullptr), KeysPlayed(kind, level, &change));
    if (differ != 0)
      return std::string(change.Name) + ": on level " + std::to_string(level) +
             " the keys differ from step " + std::to_string(differ);
  }
  return "";
}

// The screen goes dark from a frame on: the keys stay as they were until that frame has
// reached the mind, a reaction later.
std::string ActsOnAFrameOnlyAReactionLater(const TPilotKind& kind) {
  const TUnseenChange dark{"Dark", [](TWorld& w) { w.FadeColor.a = 1; }};
  for (const int level : kChecked)
    for (const int from : {300, 700, 1100}) {
      const int kept = from + kPractisedPlayer.Reaction;
      const std::vector<TKeys> plain = KeysPlayed(kind, level, nullptr, 1, kept);
      const size_t differ = FirstDifference(plain, KeysPlayed(kind, level, &dark, from, kept));
      if (differ != 0)
        return "on level " + std::to_string(level) + " dark from step " + std::to_string(from) +
               " changed the keys at step " + std::to_string(differ);
    }
  return "";
}

// Where it sees the creature is off by about as much as an eye errs.
std::string SeesPositionsALittleOff(const TPilotKind& kind) {
  constexpr double kLeastError = 0.01; // along each axis, as a root mean square
  constexpr int kLevel = 2, kLooks = 600;
  double squares = 0;
  int n = 0;
  TPilotKind watched = kind;
  watched.Sight = [&](const TWorld& shown, TPercept& seen) {
    if (kind.Sight) kind.Sight(shown, seen);
    if (!seen.CreatureSeen) return;
    const TVec3& at = shown.Units[kPlayerUnit].Pos;
    squares += std::pow(seen.Creature.x - at.x, 2) + std::pow(seen.Creature.z - at.z, 2);
    n += 2;
  };
  KeysPlayed(watched, kLevel, nullptr, 1, kLooks);
  const double error = n > 0 ? std::sqrt(squares / n) : 0;
  if (error >= kLeastError) return "";
  return "the creature was seen off by " + std::to_string(error) + " on average";
}

class UnseenChange : public testing::TestWithParam<TUnseenChange> {};

TEST_P(UnseenChange, LeavesTheKeysAsTheyWere) {
  SKIP_WITHOUT_SAMPLE_DATA();
  EXPECT_EQ(UnseenLeavesTheKeys(kHonest, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Pilot, UnseenChange, testing::ValuesIn(kUnseenChanges),
                         [](const testing::TestParamInfo<TUnseenChange>& info) {
                           return info.param.Name;
                         });

TEST(HumanPilot, ActsOnAFrameOnlyAReactionLater) {
  SKIP_WITHOUT_SAMPLE_DATA();
  EXPECT_EQ(ActsOnAFrameOnlyAReactionLater(kHonest), "");
}

TEST(HumanPilot, SeesPositionsALittleOff) {
  SKIP_WITHOUT_SAMPLE_DATA();
  EXPECT_EQ(SeesPositionsALittleOff(kHonest), "");
}

// What the eyes would take in if the board's ground hid nothing.
void SeeThroughTheBoard(const TWorld& w, TPercept& seen) {
  const TCameraView view(w);
  const TLevelBlock& level = w.LevelBlock;
  const int cx = Trunc(w.Units[kPlayerUnit].Pos.x), cz = Trunc(w.Units[kPlayerUnit].Pos.z);
  for (int x = std::max(0, cx - kCellReach); x <= std::min(kBoardSize - 1, cx + kCellReach); ++x)
    for (int z = std::max(0, cz - kCellReach); z <= std::min(kBoardSize - 1, cz + kCellReach);
         ++z) {
      const TVec3 centre = GroundCentre(level, x, z);
      const TBoardCell& c = level.Board[x][z];
      if (view.Shows(centre) && view.BoardHides(level, centre))
        seen.Cells.push_back({x, z, c.Height, c.Piece, c.Decor});
    }
  for (int b = 1; b <= std::min(w.BallCount, kMaxBalls); ++b) {
    const TBall& ball = w.Balls[b];
    if (view.Shows(ball.Pos) && view.BoardHides(level, ball.Pos))
      seen.Balls.push_back({ball.Kind, ball.Pos, ball.Scale});
  }
}

// The whole board, as if it had been shown at once.
void KnowTheBoard(const TWorld& w, TPercept& seen) {
  if (seen.Frame != 1) return;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) {
      const TBoardCell& c = w.LevelBlock.Board[x][z];
      seen.Cells.push_back({x, z, c.Height, c.Piece, c.Decor});
    }
}

// A pilot that reads the game's generator, which no screen shows.
void PeekAtTheGamesChance(const TWorld&, TPercept& seen) {
  seen.Creature.x += static_cast<float>(RandSeed % 16) * 1e-4f;
}

TPilotProfile WithReaction(int reaction) {
  TPilotProfile p = kPractisedPlayer;
  p.Reaction = reaction;
  return p;
}

TPilotProfile WithEyeError(float error) {
  TPilotProfile p = kPractisedPlayer;
  p.EyeError = error;
  return p;
}

const TPilotKind kDishonest[] = {
    {"SeesThroughTheBoard", kPractisedPlayer, SeeThroughTheBoard},
    {"TakesEachFrameInAtOnce", WithReaction(0), {}},
    {"SeesPositionsExactly", WithEyeError(0), {}},
    {"IsGivenTheWholeBoard", kPractisedPlayer, KnowTheBoard},
    {"ReadsTheGamesChance", kPractisedPlayer, PeekAtTheGamesChance},
};

class DishonestPilot : public testing::TestWithParam<TPilotKind> {};

// A pilot that sees more than a person does fails one of the checks the human pilot passes.
TEST_P(DishonestPilot, FailsAnHonestyCheck) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const TPilotKind& kind = GetParam();
  std::string caught;
  for (const TUnseenChange& change : kUnseenChanges)
    if (caught.empty()) caught = UnseenLeavesTheKeys(kind, change);
  if (caught.empty()) caught = ActsOnAFrameOnlyAReactionLater(kind);
  if (caught.empty()) caught = SeesPositionsALittleOff(kind);
  EXPECT_NE(caught, "");
  std::printf("%s: %s\n", kind.Name, caught.c_str());
}

INSTANTIATE_TEST_SUITE_P(Pilot, DishonestPilot, testing::ValuesIn(kDishonest),
                         [](const testing::TestParamInfo<TPilotKind>& info) {
                           return info.param.Name;
                         });

// The game's state as the rules leave it: the world, the generator and the form's fields that
// a step reads or writes.
struct TGameState {
  std::vector<uint8_t> World;
  uint32_t Chance;
  float GravityStep;
  int32_t FrameCount, ScorePlace, PlayerUnit, ChosenLevel, LoadedWorld, FrontEndState;
  int32_t ScalesCycle, TeleportCycle;
  uint8_t Paused, InGameMenu, CameraShake, BlurActive;
  std::vector<uint8_t> Scores, Input;

  explicit TGameState(const Tvform& f)
      : World(reinterpret_cast<const uint8_t*>(f.World.get()),
              reinterpret_cast<const uint8_t*>(f.World.get()) + sizeof(TWorld)),
        Chance(RandSeed), GravityStep(f.GravityStep), FrameCount(f.FrameCount),
        ScorePlace(f.ScorePlace), PlayerUnit(f.PlayerUnit), ChosenLevel(f.ChosenLevel),
        LoadedWorld(f.LoadedWorld), FrontEndState(f.FrontEndState), ScalesCycle(f.ScalesCycle),
        TeleportCycle(f.TeleportCycle), Paused(f.Paused), InGameMenu(f.InGameMenu),
        CameraShake(f.CameraShake), BlurActive(f.BlurActive),
        Scores(reinterpret_cast<const uint8_t*>(&f.Scores),
               reinterpret_cast<const uint8_t*>(&f.Scores) + sizeof(f.Scores)),
        Input(f.Input.Keys.begin(), f.Input.Keys.end()) {}

  bool operator==(const TGameState&) const = default;
};

// The keys it held, played again without the pilot, make the same game: looking and thinking
// changed nothing of it.
TEST(HumanPilot, ItsKeysAloneMakeTheGame) {
  SKIP_WITHOUT_SAMPLE_DATA();
  constexpr int kLevel = 3;
  std::vector<TInputState> held;
  std::unique_ptr<TGameState> played;
  {
    THeadlessHost host(kSeed);
    BeginAsPlayer(host, kLevel, kFirstHero, kNormal);
    const auto poll = host.Form().Services.PollInput;
    host.Form().Services.PollInput = [&] { return held.emplace_back(poll()); };
    THumanPilot pilot(kSeed, kLevel);
    PlayAsHuman(host, pilot, kSteps);
    played = std::make_unique<TGameState>(host.Form());
  }
  ASSERT_GT(held.size(), 100u);

  THeadlessHost host(kSeed);
  BeginAsPlayer(host, kLevel, kFirstHero, kNormal);
  size_t next = 0;
  host.Form().Services.PollInput = [&] { return held[next++]; };
  while (next < held.size()) host.Steps(1);
  EXPECT_TRUE(TGameState(host.Form()) == *played);
}

} // namespace
