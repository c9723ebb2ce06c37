/*
 * Runs UpdateWaterDrift once per case and checks where the water's origin, wrap offsets and tween
 * end up. The fixture puts the camera where no lattice step is due; the cases then set StillWater
 * and either World6 or a camera offset before that single call. One table covers the drift the
 * water makes by itself, the other the whole steps it takes after the camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "presentation/view.h"
#include "presentation/world/water.h"
#include "support/host.h"

namespace {

// The drift needs no GL: a view over a headless form, the camera where the lattice already is.
class WaterDrift : public ::testing::Test {
protected:
  void SetUp() override {
    InitWater(view->Water);
    w.CameraPos = {5.5, 3, 8.5, 1};
    // At a lag of 24 the tween of a moving field gains 24 / 1800 x 0.75 = 0.01.
    host.Form().LastLag = 24;
  }

  // The order matters: the view is built over the host's form, so the host must come first, and it
  // is then destroyed last.
  THeadlessHost host;
  std::unique_ptr<TView> view = std::make_unique<TView>(host.Form());
  TWorld& w = host.World();
};

} // namespace

// The flags act separately: still stops the ripples and the drift of -0.001, -0.0016, while world6
// adds -0.01, -0.016 either way.
struct DriftCase {
  uint8_t still, world6;
  float dx, dz; // drift of one step
  bool ripples; // the ripple field advances
};

void PrintTo(const DriftCase& c, std::ostream* os) {
  *os << "still " << int(c.still) << ", world6 " << int(c.world6);
}

class DriftRule : public WaterDrift, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(DriftRule, MovesTheOriginAndAdvancesTheField) {
  const DriftCase c = GetParam();
  w.Params().StillWater = c.still;
  w.World6 = c.world6;
  UpdateWaterDrift(*view);
  EXPECT_NEAR(w.WaterDriftX, c.dx, 1e-7);
  EXPECT_NEAR(w.WaterDriftZ, c.dz, 1e-7);
  EXPECT_FLOAT_EQ(view->Water.Tween, c.ripples ? 24 / 1800.0f * 0.75f : 0);
  EXPECT_EQ(view->Water.WrapRow, 0);
  EXPECT_EQ(view->Water.WrapCol, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DriftRule,
                         ::testing::Values(DriftCase{0, 0, -0.001f, -0.0016f, true},
                                           DriftCase{1, 0, 0, 0, false},
                                           DriftCase{0, 1, -0.011f, -0.0176f, true},
                                           DriftCase{1, 1, -0.01f, -0.016f, false}));

struct FollowCase {
  double cameraX, cameraZ;
  int32_t wrapRow, wrapCol;
};

void PrintTo(const FollowCase& c, std::ostream* os) {
  *os << "camera " << c.cameraX << " " << c.cameraZ;
}

class FollowCamera : public WaterDrift, public ::testing::WithParamInterface<FollowCase> {};

// Whole lattice steps toward the camera, at most 25 per axis and step; the wrap offsets move the
// other way. Before the first water frame the lattice step is 20 x 0.069 by 20 x 0.007725.
TEST_P(FollowCamera, InWholeLatticeSteps) {
  const FollowCase c = GetParam();
  w.Params().StillWater = 1;
  w.CameraPos.x = 5.5 + c.cameraX;
  w.CameraPos.z = 8.5 + c.cameraZ;
  UpdateWaterDrift(*view);
  EXPECT_EQ(view->Water.WrapRow, c.wrapRow);
  EXPECT_EQ(view->Water.WrapCol, c.wrapCol);
  // Ten units at 1.38 a step are 7.2 steps, so 7 are taken: WrapRow -7, drift 9.66. The z step is
  // 0.1545.
  EXPECT_NEAR(w.WaterDriftX, -c.wrapRow * 20 * 0.069f, 1e-4);
  EXPECT_NEAR(w.WaterDriftZ, -c.wrapCol * 20 * 0.007725f, 1e-4);
  EXPECT_EQ(view->Water.Tween, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FollowCamera,
                         ::testing::Values(FollowCase{0, 0, 0, 0}, FollowCase{1.3, -0.15, 0, 0},
                                           FollowCase{10, 0, -7, 0}, FollowCase{-10, 0, 7, 0},
                                           FollowCase{0, 1, 0, -6}, FollowCase{0, -1, 0, 6},
                                           FollowCase{1000, -1000, -25, 25}));

TEST_F(WaterDrift, AfterAWaterFrameTheLatticeStepIsTheDrawnOne) {
  // 20 lattice units at 0.02185 make a step of 0.437, so one unit of camera travel holds two whole
  // steps and moves the origin by 0.874.
  view->WaterScaleX = 0.02185f;
  view->WaterScaleY = 0.0207f;
  w.Params().StillWater = 1;
  w.CameraPos.x = 5.5 + 1;
  UpdateWaterDrift(*view);
  EXPECT_EQ(view->Water.WrapRow, -2); // 1 / 0.437
  EXPECT_NEAR(w.WaterDriftX, 2 * 0.437f, 1e-5);
}
