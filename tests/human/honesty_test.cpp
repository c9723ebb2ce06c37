// The human pilot plays on what the screen shows and nothing else: what it cannot see can be
// changed under its eyes and it presses the same keys, and the game it plays is the game its
// keys alone make.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "autopilot/player_start.h"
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

// The keys the pilot holds in each step of a level, shown the world with the change made.
std::vector<TKeys> KeysPlayed(int level, const TUnseenChange* change) {
  THeadlessHost host(kSeed);
  BeginAsPlayer(host, level, kFirstHero, kNormal);
  const TWorld& w = host.World();
  THumanPilot pilot(kSeed, level);
  auto shown = std::make_unique<TWorld>();
  std::vector<TKeys> keys;
  for (int frame = 1; frame <= kSteps && w.GameState == 1 && w.Level == level; ++frame) {
    {
      TOtherChance chance(change && change->OtherChance);
      keys.push_back(pilot.KeysFor(frame));
    }
    PressKeys(host, keys.back());
    host.Steps(1);
    host.Sounds.clear();
    *shown = w;
    if (change && change->Change) change->Change(*shown);
    TOtherChance chance(change && change->OtherChance);
    pilot.Look(*shown, frame);
  }
  return keys;
}

class UnseenChange : public testing::TestWithParam<TUnseenChange> {};

TEST_P(UnseenChange, LeavesTheKeysAsTheyWere) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const int level : {2, 4, 13, 14}) {
    SCOPED_TRACE(level);
    const std::vector<TKeys> plain = KeysPlayed(level, nullptr);
    const std::vector<TKeys> changed = KeysPlayed(level, &GetParam());
    ASSERT_EQ(changed.size(), plain.size());
    size_t first = 0;
    while (first < plain.size() && plain[first] == changed[first]) ++first;
    EXPECT_EQ(first, plain.size()) << "the keys differ from step " << first + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Pilot, UnseenChange, testing::ValuesIn(kUnseenChanges),
                         [](const testing::TestParamInfo<TUnseenChange>& info) {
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
