/*
 * Checks the level editor's rules on a headless host: how a camera step moves the target and the
 * view, how clicks change cells, bonuses and units, how typed characters set pieces and smoothing,
 * and how the cursor text is worded and placed. The camera tests prepare the world, call
 * StepEditorCamera through Step and read the world back. The brush tests call EditorClick, which
 * takes its mode, size and duty from a TEditorTools value. Cursor x and z are truncated to a cell
 * and clamped to 0 to 127 before the board is touched.
 */
#include "presentation/screens/editor_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "presentation/screens/screen_text.h"
#include "support/host.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr int kShift = 16;

class EditorCameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    w().GameState = 3;
    // Position and target start equal, so the ease has no distance to close and a test sees just
    // the movement it causes itself.
    w().CameraPos = {10, 5, 20, 1};
    w().CameraTarget = {10, 5, 20, 1};
  }
  TWorld& w() { return host.World(); }
  // The default pointer is the screen centre, which touches no edge, so the key and ease tests get
  // no scrolling mixed in.
  void Step(int x = kW / 2, int y = kH / 2) { StepEditorCamera(host.Form(), x, y, kW, kH); }

  THeadlessHost host;
};

struct TEdgeCase {
  int x, y;
  bool shiftBefore;
  double dx, dz;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type; a failing case is then named by its input instead of its raw bytes.
void PrintTo(const TEdgeCase& c, std::ostream* os) {
  *os << "pointer " << c.x << " " << c.y << (c.shiftBefore ? ", shift" : "");
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class EditorEdgeScroll : public EditorCameraTest,
                         public ::testing::WithParamInterface<TEdgeCase> {};

TEST_P(EditorEdgeScroll, MovesTheTargetAtScreenEdges) {
  const TEdgeCase& c = GetParam();
  // Written straight into the polled key table, this stands for Shift found down by an earlier
  // step, so it counts in the one step made here.
  if (c.shiftBefore) host.Form().Input.Keys[kShift] = 0x80;
  Step(c.x, c.y);
  EXPECT_NEAR(w().CameraTarget.x, 10 + c.dx, 1e-12);
  EXPECT_NEAR(w().CameraTarget.z, 20 + c.dz, 1e-12);
  EXPECT_EQ(double{w().CameraTarget.y}, 5);
}

// The edges are exactly the outermost pixels: 0 and 799 across, 0 and 599 down. One pixel inside
// (1, 598) or outside (-1, -1) does not scroll. A step is 0.57, or 2.13 with Shift, and a corner
// moves both axes by the full amount.
INSTANTIATE_TEST_SUITE_P(
    Edges, EditorEdgeScroll,
    ::testing::Values(TEdgeCase{0, 300, false, -0.57, 0}, TEdgeCase{799, 300, false, 0.57, 0},
                      TEdgeCase{400, 0, false, 0, -0.57}, TEdgeCase{400, 599, false, 0, 0.57},
                      TEdgeCase{0, 0, false, -0.57, -0.57}, TEdgeCase{799, 599, true, 2.13, 2.13},
                      TEdgeCase{0, 300, true, -2.13, 0}, TEdgeCase{1, 598, true, 0, 0},
                      TEdgeCase{-1, -1, true, 0, 0}));

// Shift counts from the previous step's poll, not from this step's.
TEST_F(EditorCameraTest, ShiftTakesEffectOneStepLate) {
  // SetKey changes what the next poll will find. The first step still moves 0.57 and polls Shift
  // down, the second moves 2.13, and the step after the release moves 2.13 once more because it
  // uses the poll before it.
  host.SetKey(kShift, true);
  Step(0, 300);
  EXPECT_NEAR(w().CameraTarget.x, 10 - 0.57, 1e-12);
  Step(0, 300);
  EXPECT_NEAR(w().CameraTarget.x, 10 - 0.57 - 2.13, 1e-12);
  host.SetKey(kShift, false);
  Step(0, 300);
  EXPECT_NEAR(w().CameraTarget.x, 10 - 0.57 - 2.13 - 2.13, 1e-12);
}

TEST_F(EditorCameraTest, CameraClosesATenthOfItsDistancePerStep) {
  // From 10 towards 20 the first step adds a tenth of 10 and gives 11; the next adds a tenth of
  // the remaining 9 and gives 11.9. The w values 7 and 0 show that w is set to 1 and takes no part
  // in the ease.
  w().CameraTarget = {20, 15, 0, 7};
  w().CameraPos.w = 0;
  Step();
  EXPECT_DOUBLE_EQ(w().CameraPos.x, 11);
  EXPECT_DOUBLE_EQ(w().CameraPos.y, 6);
  EXPECT_DOUBLE_EQ(w().CameraPos.z, 18);
  EXPECT_EQ(double{w().CameraPos.w}, 1);
  Step();
  EXPECT_DOUBLE_EQ(w().CameraPos.x, 11.9);
}

struct TKeyCase {
  int vk;
  TVec4d rot;    // change of CameraRot
  TVec4d target; // change of CameraTarget, with heading 0.5
};

void PrintTo(const TKeyCase& c, std::ostream* os) {
  *os << "key " << c.vk;
}

class EditorKeys : public EditorCameraTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(EditorKeys, TurnAndMove) {
  const TKeyCase& c = GetParam();
  // CameraRot starts at 0 while CameraRotTarget.y is 0.5, so the expected sine and cosine of 0.5
  // prove that the movement keys take their heading from CameraRotTarget.
  w().CameraRotTarget.y = 0.5;
  host.SetKey(c.vk, true);
  Step();
  EXPECT_NEAR(w().CameraRot.x, c.rot.x, 1e-12);
  EXPECT_NEAR(w().CameraRot.y, c.rot.y, 1e-12);
  EXPECT_NEAR(w().CameraTarget.x, 10 + c.target.x, 1e-12);
  EXPECT_NEAR(w().CameraTarget.y, 5 + c.target.y, 1e-12);
  EXPECT_NEAR(w().CameraTarget.z, 20 + c.target.z, 1e-12);
  EXPECT_EQ(double{w().CameraRotTarget.y}, 0.5); // the heading stays
  // The target moves after the ease, so the position has not followed yet.
  EXPECT_EQ(double{w().CameraPos.x}, 10);
}

// A step of length 0.05 along heading 0.5, about 0.024 in x and 0.044 in z. The codes are Windows
// virtual keys: the arrows 37 to 40 turn the view by 0.01, W (87) and S (83) move the target
// forward and back, A (65) and D (68) move it up and down.
const double kS = 0.05 * std::sin(0.5), kC = 0.05 * std::cos(0.5);
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    ::testing::Values(TKeyCase{37, {0, 0.01, 0, 0}, {}}, TKeyCase{39, {0, -0.01, 0, 0}, {}},
                      TKeyCase{38, {0.01, 0, 0, 0}, {}}, TKeyCase{40, {-0.01, 0, 0, 0}, {}},
                      TKeyCase{87, {}, {kS, 0, kC, 0}}, TKeyCase{83, {}, {-kS, 0, -kC, 0}},
                      TKeyCase{65, {}, {0, 0.05, 0, 0}}, TKeyCase{68, {}, {0, -0.05, 0, 0}}));

class EditorBrushTest : public ::testing::Test {
protected:
  TWorld& w() { return host.World(); }
  TBoardCell& cell(int x, int z) { return w().Cell(x, z); }
  void Click(TButton button, double x, double z) { EditorClick(w(), tools, button, {x, 0, z, 1}); }

  THeadlessHost host;
  // Open is needed for a click to do anything; the other settings keep their defaults until a test
  // changes them.
  TEditorTools tools{.Open = true};
};

// The brush settings live in the tool window; without it no click changes the world.
TEST_F(EditorBrushTest, WithoutTheToolWindowClicksDoNothing) {
  // Counts above zero let a wrong removal by the right button show as well as a wrong addition by
  // the left.
  w().UnitCount = 3;
  w().BonusCount = 2;
  for (int32_t mode : {TBrushMode::ModifyHeight, TBrushMode::ModifyDecor, TBrushMode::AddBonus,
                       TBrushMode::AddEnemy}) {
    TEditorTools closed{.Open = false, .Mode = mode, .Number = 2};
    for (TButton button : {TButton::Left, TButton::Right})
      EditorClick(w(), closed, button, {12.5, 0, 7.5, 1});
  }
  EXPECT_EQ(cell(12, 7).Height, 0);
  EXPECT_EQ(cell(12, 7).Decor, 0);
  EXPECT_EQ(w().UnitCount, 3);
  EXPECT_EQ(w().BonusCount, 2);
}

TEST_F(EditorBrushTest, DefaultsRaiseOneCellUnderTheCursor) {
  EXPECT_EQ(tools.Mode, 0);
  EXPECT_EQ(tools.Number, 1);
  EXPECT_EQ(tools.Duty, 0);
  // Truncation, not rounding, picks the cell: 12.9 and 12.1 both give column 12, 7.2 and 7.9 both
  // give row 7. With Number 1 the neighbours stay untouched.
  Click(TButton::Left, 12.9, 7.2);
  EXPECT_EQ(cell(12, 7).Height, 1);
  EXPECT_EQ(cell(13, 7).Height + cell(12, 8).Height + cell(11, 7).Height, 0);
  Click(TButton::Right, 12.1, 7.9);
  EXPECT_EQ(cell(12, 7).Height, 0);
  Click(TButton::Middle, 12.1, 7.9);
  EXPECT_EQ(cell(12, 7).Height, 0);
}

TEST_F(EditorBrushTest, HeightAndDecorStayWithinTheirRange) {
  // Height and decor share the range 0 to 25; one cell starts at the top and one at the bottom,
  // and each is pushed outwards.
  cell(3, 3) = {25, 25, 0, 0};
  cell(4, 4) = {0, 0, 0, 0};
  Click(TButton::Left, 3.5, 3.5);
  Click(TButton::Right, 4.5, 4.5);
  EXPECT_EQ(cell(3, 3).Height, 25);
  EXPECT_EQ(cell(4, 4).Height, 0);
  tools.Mode = TBrushMode::ModifyDecor;
  Click(TButton::Left, 3.5, 3.5);
  Click(TButton::Right, 4.5, 4.5);
  EXPECT_EQ(cell(3, 3).Decor, 25);
  EXPECT_EQ(cell(4, 4).Decor, 0);
  EXPECT_EQ(cell(3, 3).Height, 25); // decor mode leaves the height alone
}

// Past the board edge the brush works on the edge cell again.
TEST_F(EditorBrushTest, BrushPastTheEdgeRepeatsTheEdgeCell) {
  // The brush reaches from the cursor cell towards higher x and z, here 126 to 128, and 128 clamps
  // to 127. Of the nine steps one lands on (126, 126), two on each edge neighbour and four on the
  // corner.
  tools.Number = 3;
  Click(TButton::Left, 126.5, 126.5);
  EXPECT_EQ(cell(126, 126).Height, 1);
  EXPECT_EQ(cell(126, 127).Height, 2);
  EXPECT_EQ(cell(127, 126).Height, 2);
  EXPECT_EQ(cell(127, 127).Height, 4);
  EXPECT_EQ(cell(125, 125).Height, 0);

  tools.Number = 2;
  Click(TButton::Left, -3.2, 1.5); // trunc -3: both columns clamp to 0
  EXPECT_EQ(cell(0, 1).Height, 2);
  EXPECT_EQ(cell(0, 2).Height, 2);
  EXPECT_EQ(cell(1, 1).Height, 0);
}

// A cursor on the far plane may lie at any distance; the brush still lands on the board.
TEST_F(EditorBrushTest, FarCursorClampsWithoutOverflow) {
  // The whole brush lies off the board, so its 100 x 100 steps pile up on one corner cell until
  // the height limit of 25 stops them.
  tools.Number = 100;
  Click(TButton::Left, 2147483600.0, 1e300);
  EXPECT_EQ(cell(127, 0).Height, 25); // 1e300 truncates to the integer indefinite, clamped to 0
  EXPECT_EQ(EditorCell({2147483600.0, 0, 1e300, 1}).X, 127);
  EXPECT_EQ(EditorCell({2147483600.0, 0, 1e300, 1}).Z, 0);
}

TEST_F(EditorBrushTest, RaisedDecorFindsBallSpawners) {
  tools.Mode = TBrushMode::ModifyDecor;
  // One below the spawner kind, so a single left click makes the cell a spawner. The click must
  // also refresh the spawner list, whose first entry is index 0.
  cell(20, 30).Decor = TDecorKind::BallSpawner - 1;
  Click(TButton::Left, 20.5, 30.5);
  EXPECT_EQ(cell(20, 30).Decor, TDecorKind::BallSpawner);
  EXPECT_EQ(w().BallSpawners[0].X, 20);
  EXPECT_EQ(w().BallSpawners[0].Z, 30);
}

TEST_F(EditorBrushTest, BonusModeAddsAtTheCellAndRemovesTheLast) {
  tools.Mode = TBrushMode::AddBonus;
  tools.Number = 2;
  Click(TButton::Left, 40.7, 41.2);
  // Bonuses are counted from 1, so the first one added is in Bonuses[1]. Number becomes its kind,
  // and its position is the middle of the cell: 40.7 gives 40.5 and 41.2 gives 41.5.
  ASSERT_EQ(w().BonusCount, 1);
  EXPECT_EQ(w().Bonuses[1].Kind, 2);
  EXPECT_FLOAT_EQ(w().Bonuses[1].Pos.x, 40.5f);
  EXPECT_FLOAT_EQ(w().Bonuses[1].Pos.z, 41.5f);
  EXPECT_EQ(cell(40, 41).Height, 0); // no brush in this mode
  // Removal ignores the cursor position and takes the last bonus. Here the middle button removes
  // too, and with none left the count stays at 0.
  Click(TButton::Middle, 0, 0);
  EXPECT_EQ(w().BonusCount, 0);
  Click(TButton::Right, 0, 0);
  EXPECT_EQ(w().BonusCount, 0);
}

TEST_F(EditorBrushTest, EnemyModeAddsWithDutyAndNeverRemovesThePlayer) {
  // Units are counted from 1 and the player is Units[1], so a count of 1 means no enemies. It
  // stands far from the click so that it does not block the new unit.
  w().UnitCount = 1;
  w().Units[1].Pos = {5, 0, 5};
  w().Units[1].Radius = 0.5f;
  tools.Mode = TBrushMode::AddEnemy;
  tools.Number = 2;
  tools.Duty = 7;
  Click(TButton::Left, 60.5, 61.5);
  ASSERT_EQ(w().UnitCount, 2);
  EXPECT_EQ(w().Units[2].Kind, 2);
  EXPECT_EQ(w().Units[2].AiState, 7);
  Click(TButton::Left, 60.5, 61.5); // too close to the one just added
  EXPECT_EQ(w().UnitCount, 2);
  // The first right click takes the enemy away; the second finds just the player and leaves the
  // count at 1.
  Click(TButton::Right, 0, 0);
  EXPECT_EQ(w().UnitCount, 1);
  Click(TButton::Right, 0, 0);
  EXPECT_EQ(w().UnitCount, 1);
}

struct TPieceCase {
  char ch;
  int x, z;
  int32_t piece;
};

void PrintTo(const TPieceCase& c, std::ostream* os) {
  *os << "key " << c.ch << " at " << c.x << " " << c.z;
}

class EditorPieceKeys : public ::testing::TestWithParam<TPieceCase> {};

TEST_P(EditorPieceKeys, SetThePieceOfTheCursorCell) {
  THeadlessHost host;
  const TPieceCase& c = GetParam();
  // 99 is a marker no tested key sets, so a case that expects 99 shows that the character was
  // ignored. The fractions added to the cursor truncate back to the same cell.
  host.World().Cell(c.x, c.z).Piece = 99;
  host.Form().EditorCursor = {c.x + 0.6, 0, c.z + 0.3, 1};
  EditorCharacter(host.Form(), static_cast<uint8_t>(c.ch));
  EXPECT_EQ(host.World().Cell(c.x, c.z).Piece, c.piece);
}

// For the digits the piece depends on the parity of x + z, as on a chessboard: '5' gives 1 on (0,
// 0) and (1, 1) but 2 on (1, 0). The letters do not follow this rule: on (3, 4) 'z' gives 20 and
// 'x' gives 21. Case matters, since 'Z' changes nothing.
INSTANTIATE_TEST_SUITE_P(Pieces, EditorPieceKeys,
                         ::testing::Values(TPieceCase{'5', 0, 0, 1}, TPieceCase{'5', 1, 0, 2},
                                           TPieceCase{'5', 1, 1, 1}, TPieceCase{'6', 2, 3, 4},
                                           TPieceCase{'4', 4, 4, 5}, TPieceCase{'8', 0, 1, 8},
                                           TPieceCase{'2', 2, 2, 9}, TPieceCase{'9', 9, 0, 12},
                                           TPieceCase{'7', 8, 8, 13}, TPieceCase{'1', 0, 7, 16},
                                           TPieceCase{'3', 6, 6, 17}, TPieceCase{'z', 3, 4, 20},
                                           TPieceCase{'x', 3, 4, 21}, TPieceCase{'c', 1, 0, 22},
                                           TPieceCase{'l', 0, 0, 23}, TPieceCase{'k', 1, 2, 24},
                                           TPieceCase{'o', 5, 5, 25}, TPieceCase{'p', 127, 126, 26},
                                           TPieceCase{'Z', 3, 4, 99}, TPieceCase{'0', 3, 4, 99},
                                           TPieceCase{'a', 3, 4, 99}));

// Off the board the cursor's piece key works on the clamped edge cell.
TEST(EditorPieceKeysEdge, CursorOffTheBoardUsesTheEdgeCell) {
  THeadlessHost host;
  // The parity comes from the clamped cell: 0 + 127 is odd and gives piece 2, while the raw -4 +
  // 300 would be even and give 1.
  host.Form().EditorCursor = {-4.5, 0, 300, 1};
  EditorCharacter(host.Form(), '5');
  EXPECT_EQ(host.World().Cell(0, 127).Piece, 2);
}

TEST(EditorSmoothingKeys, StayWithinZeroAndEighty) {
  THeadlessHost host;
  Tvform& f = host.Form();
  // One below the top, then one above the bottom: in both directions the first key reaches the
  // limit and the second must leave it there.
  f.SmoothPasses = 79;
  EditorCharacter(f, '+');
  EditorCharacter(f, '+');
  EXPECT_EQ(f.SmoothPasses, 80);
  f.SmoothPasses = 1;
  EditorCharacter(f, '-');
  EditorCharacter(f, '-');
  EXPECT_EQ(f.SmoothPasses, 0);
}

TEST(EditorInfoText, ShowsTheUnclampedTruncations) {
  // Unlike EditorCell, the text keeps values off the board, such as -3 and 200. Truncation goes
  // towards zero, so -0.5 reads 0, and 1e20, too large for an int, reads as INT_MIN.
  EXPECT_EQ(EditorInfoText({12.7, 3, 0.2, 1}), " 12, 0");
  EXPECT_EQ(EditorInfoText({-3.9, 3, 200.2, 1}), " -3, 200");
  EXPECT_EQ(EditorInfoText({1e20, 3, -0.5, 1}), " " + std::to_string(INT_MIN) + ", 0");
}

struct TRectCase {
  int width, height;
  TPixelRect rect;
  int spacing;
};

void PrintTo(const TRectCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

class EditorTextRect : public ::testing::TestWithParam<TRectCase> {};

TEST_P(EditorTextRect, PlacesTheFirstGlyphByTheWidth) {
  const TRectCase& c = GetParam();
  const TTextPlacement at = TextRulePlacement(c.width, c.height, 6.1, -5.7, kHudText);
  const TPixelRect& r = at.Rect;
  EXPECT_EQ(r.Left, c.rect.Left);
  EXPECT_EQ(r.Top, c.rect.Top);
  EXPECT_EQ(r.Right, c.rect.Right);
  EXPECT_EQ(r.Bottom, c.rect.Bottom);
  // The spacing is minus a fortieth of the width: 400 gives -10, and 1020 and 1060 give 25.5 and
  // 26.5, which both round to 26.
  EXPECT_EQ(at.Spacing, c.spacing);
}

// Halves go to the even neighbour: 1.5 -> 2, 25.5 -> 26, 26.5 -> 26.
INSTANTIATE_TEST_SUITE_P(Displays, EditorTextRect,
                         ::testing::Values(TRectCase{400, 300, {28, 10, 47, 25}, -10},
                                           TRectCase{800, 600, {57, 20, 95, 51}, -20},
                                           TRectCase{1020, 768, {72, 25, 120, 65}, -26},
                                           TRectCase{1060, 800, {76, 26, 125, 68}, -26}));

} // namespace
