// Which cell a point reads, off the board and at the edges of the integer range, and box tests
// that give the answer of their five point tests on a board of every piece and decoration, also
// when a memo of their cells carries over between the probes of one move.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "game/board.h"
#include "game/world.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct CellCase {
  float x;
  int cell;
};

void PrintTo(const CellCase& c, std::ostream* os) {
  *os << "x " << c.x << ", cell " << c.cell;
}

class BoardCells : public testing::TestWithParam<CellCase> {};

// Every cell flat at its own height, so the height read names the cell.
TEST_P(BoardCells, APointReadsItsTruncatedCell) {
  auto w = std::make_unique<TWorld>();
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) w->Cell(x, z) = {4 * (1 + x * kBoardSize + z), 0, 1, 0};
  w->Params().ScalesPos = w->Params().TeleportPos = {-50, 0, -50};
  const CellCase& c = GetParam();
  EXPECT_EQ(BoardHeightAt(*w, {c.x, 0, 5.5f}), 1 + c.cell * kBoardSize + 5) << c.x;
  EXPECT_EQ(BoardHeightAt(*w, {5.5f, 0, c.x}), 1 + 5 * kBoardSize + c.cell) << c.x;
}

// Beyond the integer range truncation gives its "indefinite" value, which clamps to cell 0.
INSTANTIATE_TEST_SUITE_P(Edges, BoardCells,
                         testing::Values(CellCase{-0.5f, 0}, CellCase{0.99f, 0}, CellCase{1, 1},
                                         CellCase{126.99f, 126}, CellCase{127.5f, 127},
                                         CellCase{500, 127}, CellCase{2147483520.0f, 127},
                                         CellCase{2147483648.0f, 0}, CellCase{3e9f, 0},
                                         CellCase{-3e9f, 0}, CellCase{kInf, 0}, CellCase{-kInf, 0},
                                         CellCase{kNaN, 0}));

// Random pieces, decorations and heights (a third of them 0), the scales and the teleport side
// by side.
std::unique_ptr<TWorld> RandomBoard(std::mt19937& gen) {
  auto w = std::make_unique<TWorld>();
  auto pick = [&](int n) { return static_cast<int32_t>(gen() % n); };
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) {
      const int32_t height = pick(3) == 0 ? 0 : pick(12);
      const int32_t decor = pick(10);
      w->Cell(x, z) = {height, decor, pick(28), 0};
    }
  w->Floor = -200;
  w->Params().ScalesPos = {40.5f, 0, 40.5f};
  w->Params().TeleportPos = {41.5f, 0, 40.5f};
  return w;
}

struct TBoxAnswers {
  bool enemy, shaped;
  float top;
};

// What the five point tests of a box say: the centre and the four corners.
TBoxAnswers PointAnswers(const TWorld& w, const TVec3& p, float half) {
  const TVec3 points[5] = {p,
                           {p.x - half, p.y, p.z - half},
                           {p.x - half, p.y, p.z + half},
                           {p.x + half, p.y, p.z - half},
                           {p.x + half, p.y, p.z + half}};
  TBoxAnswers a{false, false, SolidTopAt(w, p)};
  for (const TVec3& q : points) {
    a.enemy = a.enemy || EnemyPointBlocked(w, q);
    a.shaped = a.shaped || PointBlockedShaped(w, q);
    a.top = std::max(a.top, SolidTopAt(w, q));
  }
  return a;
}

TEST(BoardBoxes, ABoxTestIsItsFivePointTests) {
  std::mt19937 gen(5);
  auto w = RandomBoard(gen);
  auto real = [&](double lo, double hi) {
    return static_cast<float>(lo + (hi - lo) * gen() / 4294967296.0);
  };
  int blockedEnemy = 0, blockedShaped = 0;
  for (int k = 0; k < 100000; ++k) {
    const TVec3 p{real(38, 44), real(-1, 3), real(38, 44)};
    // Small boxes too, whose corners share the centre's cell near its edges; wide ones across
    // three cells; and negative halves, whose corners change sides.
    static const double kHalves[4][2] = {{0, 0.6}, {0, 0.12}, {0.6, 1.6}, {-0.6, 0}};
    const float half = real(kHalves[k % 4][0], kHalves[k % 4][1]);
    w->TeleportCounter = k / 4 % 2 == 0 ? 0 : 40;
    const TBoxAnswers points = PointAnswers(*w, p, half);
    const bool enemy = points.enemy, shaped = points.shaped;
    ASSERT_EQ(EnemyBoxBlocked(*w, p, half), enemy) << k;
    ASSERT_EQ(BoxBlockedShaped(*w, p, half), shaped) << k;
    ASSERT_EQ(BoxSolidTop(*w, p, half), points.top) << k;
    // The probes of one move share a memo: the same cells at other heights, one of them on a
    // quarter step where flat tops lie, then a point nearby, which may read other cells.
    TEnemyBoxMemo memo;
    const float quarter = std::floor(p.y * 4) / 4;
    const TVec3 probes[] = {p,
                            {p.x, p.y + 0.4f, p.z},
                            {p.x, quarter, p.z},
                            {p.x, p.y - 0.9f, p.z},
                            {p.x + 0.2f, quarter, p.z - 0.1f}};
    for (const TVec3& q : probes)
      ASSERT_EQ(EnemyBoxBlocked(*w, q, half, memo), EnemyBoxBlocked(*w, q, half)) << k;
    blockedEnemy += enemy;
    blockedShaped += shaped;
  }
  // Both answers occur often.
  EXPECT_GT(blockedEnemy, 1000);
  EXPECT_LT(blockedEnemy, 99000);
  EXPECT_GT(blockedShaped, 1000);
  EXPECT_LT(blockedShaped, 99000);
}

// Boxes off the board and at the edges of the integer range, where the corners' cells clamp
// to the edge lines or to cell 0; NaN and infinite halves too.
TEST(BoardBoxes, ABoxOffTheBoardIsItsFivePointTests) {
  std::mt19937 gen(9);
  auto w = RandomBoard(gen);
  const float coords[] = {kNaN,   kInf,     -kInf,     3e9f,          -3e9f,    40000,
                          -40000, 32767.5f, -32768.5f, 2147483520.0f, -0.5f,    0.3f,
                          0.7f,   126.9f,   127.2f,    130.5f,        65535.5f, -65536.5f};
  const float halves[] = {0.3f, 0.6f, 1.2f, -0.3f, kNaN, kInf};
  const float heights[] = {-1, 0.6f, 2.1f, 5};
  for (float x : coords)
    for (float z : coords)
      for (float half : halves)
        for (float y : heights) {
          const TVec3 p{x, y, z};
          const TBoxAnswers points = PointAnswers(*w, p, half);
          TEnemyBoxMemo memo;
          ASSERT_EQ(EnemyBoxBlocked(*w, p, half), points.enemy) << x << " " << z << " " << half;
          ASSERT_EQ(EnemyBoxBlocked(*w, p, half, memo), points.enemy) << x << " " << z;
          ASSERT_EQ(EnemyBoxBlocked(*w, p, half, memo), points.enemy) << x << " " << z;
          ASSERT_EQ(BoxBlockedShaped(*w, p, half), points.shaped) << x << " " << z << " " << half;
          const float top = BoxSolidTop(*w, p, half);
          ASSERT_TRUE(top == points.top || (std::isnan(top) && std::isnan(points.top)))
              << x << " " << z << " " << half;
        }
}

} // namespace
