/*
 * Checks the view's arithmetic against expected values, without reading a pixel. The cell windows,
 * sheet frames and teleport pulse are plain functions and need no world. The distance and seabed
 * checks read world state, so they share a fixture with a view built on a headless host, and each
 * test first writes the few values it depends on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "presentation/view.h"
#include "presentation/world/world_draw_helpers.h"
#include "support/host.h"

namespace {

struct WindowCase {
  double cx, cz;
  float y;
  TCellWindow tiles, seabed;
};

// GoogleTest calls this to describe a failing row; without it the parameter would be shown as raw
// bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << "camera " << c.cx << " " << c.cz << ", height " << c.y;
}

class CellWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CellWindows, AroundTheCameraClampedToTheBoard) {
  const WindowCase c = GetParam();
  const TCellWindow t = TileWindow(c.cx, c.cz, c.y);
  const TCellWindow s = SeabedWindow(c.cx, c.cz, c.y);
  EXPECT_EQ(t.X1, c.tiles.X1);
  EXPECT_EQ(t.X2, c.tiles.X2);
  EXPECT_EQ(t.Z1, c.tiles.Z1);
  EXPECT_EQ(t.Z2, c.tiles.Z2);
  EXPECT_EQ(s.X1, c.seabed.X1);
  EXPECT_EQ(s.X2, c.seabed.X2);
  EXPECT_EQ(s.Z1, c.seabed.Z1);
  EXPECT_EQ(s.Z2, c.seabed.Z2);
}

// In the first row the camera cell is 60 on both axes. Height 2.7 puts the low x edge at 60 - 19 -
// 2 = 39 and the low z edge at 60 - 19 - 5 = 36; the high edges stay at 60 + 7 = 67. The seabed
// uses the longer z reach on x too.
INSTANTIATE_TEST_SUITE_P(
    Table, CellWindows,
    ::testing::Values(
        // 26 + Trunc(y) cells along x, 26 + Trunc(2 y) along z; the seabed reaches 12 ahead.
        WindowCase{60.9, 60.2, 2.7f, {39, 67, 36, 67}, {36, 72, 36, 72}},
        WindowCase{60, 60, 0.4f, {41, 67, 41, 67}, {41, 72, 41, 72}},
        // Near the edges the window stops at 0 and 127.
        WindowCase{3, 125.5, 1, {0, 10, 104, 127}, {0, 15, 104, 127}},
        WindowCase{-30, 200, 0, {0, 0, 127, 127}, {0, 0, 127, 127}},
        // A camera that is not a number gives an empty corner, not an overflow.
        WindowCase{std::nan(""), 1e12, 1e30f, {0, 0, 0, 0}, {0, 0, 0, 0}}));

struct FrameCase {
  float frame;
  TSheetFrame rect;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << "frame " << c.frame;
}

class SheetFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SheetFrames, ColumnsOfEightDownTheSheet) {
  const FrameCase c = GetParam();
  const TSheetFrame f = BonusSheetFrame(c.frame);
  EXPECT_DOUBLE_EQ(f.S1, c.rect.S1);
  EXPECT_DOUBLE_EQ(f.T1, c.rect.T1);
  EXPECT_DOUBLE_EQ(f.S2, c.rect.S2);
  EXPECT_DOUBLE_EQ(f.T2, c.rect.T2);
}

// Only the whole part of the frame counts: 31.5 is column 3, row 7, so S runs from 0.75 to 1 and T
// from 0.125 to 0.
INSTANTIATE_TEST_SUITE_P(Table, SheetFrames,
                         ::testing::Values(FrameCase{0, {0, 1, 0.25, 0.875}},
                                           FrameCase{0.99f, {0, 1, 0.25, 0.875}},
                                           FrameCase{7, {0, 0.125, 0.25, 0}},
                                           FrameCase{8, {0.25, 1, 0.5, 0.875}},
                                           FrameCase{31.5f, {0.75, 0.125, 1, 0}}));

TEST(TeleportPulse, DarkAtBothEndsBrightestHalfway) {
  const std::pair<int, float> table[] = {{0, 0}, {10, 0.5f}, {20, 1}, {30, 0.5f}, {40, 0}};
  for (auto [cycle, c] : table) EXPECT_FLOAT_EQ(TeleportPulse(cycle), c) << cycle;
}

class ViewMaths : public ::testing::Test {
protected:
  // Declared before the view, which is built from this host's form and must be destroyed first.
  THeadlessHost host;
  std::unique_ptr<TView> view = std::make_unique<TView>(host.Form());
  TWorld& w = host.World();
};

// Within Trunc(y) + 15 of the player in the game; everything in the editor.
TEST_F(ViewMaths, NearThePlayer) {
  // Height 2.9 gives a range of 2 + 15 = 17, and the limit itself is outside: x 26.99 is near, x
  // 27 is not.
  w.Units[1].Pos = {10, 2.9f, 10};
  w.GameState = TGameState::Game;
  EXPECT_TRUE(NearPlayer(*view, {26.99f, 2.9f, 10}));
  EXPECT_FALSE(NearPlayer(*view, {27, 2.9f, 10}));
  EXPECT_FALSE(NearPlayer(*view, {10, 2.9f, 40}));
  w.GameState = TGameState::LevelEditor;
  EXPECT_TRUE(NearPlayer(*view, {10, 2.9f, 100}));
}

// The height map reads as -4.3..-0.3; the strip past the last column reads the last column.
TEST_F(ViewMaths, SeabedHeights) {
  auto& map = host.Form().Seabed;
  map[0][0] = 0;
  map[127][5] = 255;
  // 51 is a fifth of 255, so the height is 0.2 * 4 - 4.3 = -3.5.
  map[64][3] = 51;
  EXPECT_FLOAT_EQ(SeabedHeight(*view, 0, 0), -4.3f);
  EXPECT_FLOAT_EQ(SeabedHeight(*view, 64, 3), static_cast<float>(51 / 255.0 * 4 - 4.3));
  EXPECT_FLOAT_EQ(SeabedHeight(*view, 127, 5), -0.3f);
  EXPECT_FLOAT_EQ(SeabedHeight(*view, 128, 5), -0.3f);
}

} // namespace
