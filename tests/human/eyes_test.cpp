// What the pilot's eyes take in of a frame: the things inside the chase camera's picture, not
// those beyond its edges or behind a wall of the board.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/world_lists.h"
#include "human/eyes.h"
#include "human/pilot_profile.h"
#include "human/places.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

constexpr int kX = 40, kZ = 60; // the creature's cell
constexpr int32_t kLand = 1, kPhone = 2;

struct TSightCase {
  const char* Name;
  TVec3 Offset; // from the creature
  bool Wall;    // a wall a cell toward the camera, higher than the camera's line over it
  bool Seen;
};

// The camera looks down at a slant toward lower x and z; the creature stands in the lower half
// of the picture, which reaches about six cells beyond it and three toward the camera.
const TSightCase kSightCases[] = {
    {"Beside", {1.5f, 0, -1.5f}, false, true},
    {"FarAhead", {-2.5f, 0, -4.3f}, false, true},
    {"BeyondTheTop", {-4.5f, 0, -7.8f}, false, false},
    {"TowardTheCamera", {2, 0, 3.5f}, false, false},
    {"BeyondTheRightEdge", {6, 0, -6}, false, false},
    {"BehindAWall", {0, 0, 0.2f}, true, false},
    {"BeyondTheWall", {-1.5f, 0, -1.5f}, true, true},
};

// Flat land with the creature on it, and the camera where the game step leaves it.
std::unique_ptr<TWorld> Scene(bool wall) {
  auto w = std::make_unique<TWorld>();
  for (int x = kX - 15; x <= kX + 15; ++x)
    for (int z = kZ - 15; z <= kZ + 15; ++z) w->Cell(x, z) = {4, 0, kLand, 0};
  if (wall)
    for (int x = kX - 3; x <= kX + 3; ++x) w->Cell(x, kZ + 1) = {12, 0, kLand, 0};
  w->UnitCount = 1;
  TUnit& head = w->Units[kPlayerUnit];
  head.Alive = 1;
  head.Pos = {kX + 0.5f, 1, kZ + 0.5f};
  const double yaw = 3.6651914291880923;
  w->CameraRot = {-1.0995574287564276, yaw, 0, 1};
  w->CameraPos = {head.Pos.x - 2.5 * std::sin(yaw), head.Pos.y + 4.0,
                  head.Pos.z - 2.5 * std::cos(yaw), 1};
  return w;
}

bool Near(const std::vector<TSeenThing>& seen, const TVec3& p) {
  for (const TSeenThing& s : seen)
    if (Apart(s.Pos, p) < 0.2) return true;
  return false;
}

class Sight : public testing::TestWithParam<TSightCase> {};

TEST_P(Sight, TakesInWhatThePictureShows) {
  const TSightCase& c = GetParam();
  auto w = Scene(c.Wall);
  const TVec3& head = w->Units[kPlayerUnit].Pos;
  const TVec3 at{head.x + c.Offset.x, head.y, head.z + c.Offset.z};
  w->UnitCount = 2;
  TUnit& phone = w->Units[2];
  phone.Alive = 1;
  phone.Kind = kPhone;
  phone.Radius = 0.28f;
  phone.Pos = at;
  w->BallCount = 1;
  w->Balls[1].Pos = {at.x, at.y + 0.3f, at.z};
  w->Balls[1].Scale = 1;

  TEyes eyes(1, kPractisedPlayer.EyeError);
  const TPercept p = eyes.Look(*w, 1);
  EXPECT_EQ(Near(p.Units, phone.Pos), c.Seen);
  EXPECT_EQ(Near(p.Balls, w->Balls[1].Pos), c.Seen);
}

INSTANTIATE_TEST_SUITE_P(Things, Sight, testing::ValuesIn(kSightCases),
                         [](const testing::TestParamInfo<TSightCase>& info) {
                           return info.param.Name;
                         });

// A wall on the camera's side hides the creature itself; the cells under the wall's shadow are
// not taken in either, the wall's own top is.
TEST(Sight, AWallOnTheCamerasSideHidesTheCreature) {
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    auto w = Scene(wall);
    TEyes eyes(1, kPractisedPlayer.EyeError);
    const TPercept p = eyes.Look(*w, 1);
    EXPECT_EQ(p.CreatureSeen, !wall);
    bool creatureCell = false, wallTop = false;
    for (const TSeenCell& c : p.Cells) {
      creatureCell |= c.X == kX && c.Z == kZ;
      wallTop |= c.X == kX && c.Z == kZ + 1 && c.Height == 12;
    }
    EXPECT_EQ(creatureCell, !wall);
    EXPECT_EQ(wallTop, wall);
  }
}

struct TTailCase {
  const char* Name;
  int32_t Segments;
  float BulgePhase; // a swallow's bulge runs down the tail from 0
  bool WallBeside;  // a wall on the camera's side of the tail's end, not of the head
  int32_t Seen;
};

const TTailCase kTailCases[] = {
    {"AllDrawn", 6, 30, false, 6},
    {"TheNewestWaitsForTheBulge", 6, 2.1f, false, 5},
    {"TheBulgeHasReachedTheNewest", 6, 6, false, 6},
    {"TheEndBehindAWall", 6, 30, true, 3},
};

class TailSight : public testing::TestWithParam<TTailCase> {};

// The tail it counts is the one the picture shows, not the body's count of segments.
TEST_P(TailSight, CountsTheSegmentsDrawnInThePicture) {
  const TTailCase& c = GetParam();
  auto w = Scene(false);
  if (c.WallBeside)
    for (int x = kX + 2; x <= kX + 4; ++x) w->Cell(x, kZ + 1) = {12, 0, kLand, 0};
  const TVec3& head = w->Units[kPlayerUnit].Pos;
  TUnitBody& body = w->Bodies[kPlayerUnit];
  body.SegmentCount = c.Segments;
  for (int k = 1; k <= c.Segments; ++k) {
    body.Segment(k).Pos = {head.x + 0.4f * k, head.y, head.z};
    body.Segment(k).Scale = 1;
  }
  w->BulgePhase = c.BulgePhase;

  TEyes eyes(1, kPractisedPlayer.EyeError);
  const TPercept p = eyes.Look(*w, 1);
  ASSERT_TRUE(p.CreatureSeen);
  EXPECT_EQ(p.Tail, c.Seen);
}

INSTANTIATE_TEST_SUITE_P(Body, TailSight, testing::ValuesIn(kTailCases),
                         [](const testing::TestParamInfo<TTailCase>& info) {
                           return info.param.Name;
                         });

} // namespace
