#include "game_view_fixture.h"
#include "presentation/world/game_view.h"

namespace {

const float kRed[4] = {1, 0, 0, 1};
const float kGreen[4] = {0, 1, 0, 1};

class BoardDraw : public WorldDrawTest {
protected:
  TWorld& w() { return view->World(); }
  void Cell(int x, int z, int32_t height, int32_t piece, int32_t decor = 0) {
    w().Cell(x, z) = {height, decor, piece, 0};
  }
};

} // namespace

// Pieces stand on raised cells inside the window; flat cells, pieces without a model and cells
// beyond the window draw nothing.
TEST_F(BoardDraw, TilesDrawRaisedCellsInsideTheWindow) {
  view->WorldModels[0].DisplayList = SquareList(); // the glass shell: never a tile
  view->WorldModels[1].DisplayList = SquareList();
  w().Params().DayColor = {0, 1, 0, 1};
  Cell(50, 50, 4, 1);
  Cell(54, 52, 4, 0);
  Cell(52, 50, 0, 1);
  Cell(54, 50, 4, 27);
  Cell(56, 50, 4, 4000);
  Cell(56, 52, 4, -1);
  Cell(70, 50, 4, 1); // x window is 41..67
  Cell(50, 45, 4, 1);
  DrawTiles(*view);
  EXPECT_TRUE(ColourNear(CellPixel(50, 50), {0, 255, 0}));
  EXPECT_TRUE(ColourNear(CellPixel(50, 45), {0, 255, 0}));
  for (auto [x, z] : {std::pair{52, 50}, {54, 50}, {54, 52}, {56, 50}, {56, 52}, {70, 50}})
    EXPECT_TRUE(ColourNear(CellPixel(x, z), {0, 0, 0})) << x << "," << z;
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

class FallenPlayerTiles : public BoardDraw, public ::testing::WithParamInterface<float> {};

// A player far below the board empties the window along z (y -14, -20) or along both axes
// (y -30): the pieces around the camera are not drawn, and the drawing does not fail.
TEST_P(FallenPlayerTiles, EmptyWindowDrawsNothing) {
  view->WorldModels[1].DisplayList = SquareList();
  Cell(60, 60, 4, 1);
  Cell(61, 60, 4, 1);
  w().Units[view->Form.PlayerUnit].Pos.y = GetParam();
  DrawTiles(*view);
  EXPECT_TRUE(ColourNear(CellPixel(60, 60), {0, 0, 0}));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

INSTANTIATE_TEST_SUITE_P(Heights, FallenPlayerTiles, ::testing::Values(-14.0f, -20.0f, -30.0f));

struct BlendCase {
  int32_t world;
  std::array<int, 3> colour;
};

void PrintTo(const BlendCase& c, std::ostream* os) {
  *os << "world " << c.world;
}

class TileBlend : public BoardDraw, public ::testing::WithParamInterface<BlendCase> {};

// World 5 lays its pieces over the frame by the day colour's alpha; the others are opaque.
TEST_P(TileBlend, ByWorld) {
  Clear(0, 0, 1);
  view->WorldModels[3].DisplayList = SquareList();
  w().Params().WorldNumber = GetParam().world;
  w().Params().DayColor = {1, 0, 0, 0.5f};
  Cell(60, 60, 2, 3);
  DrawTiles(*view);
  EXPECT_TRUE(ColourNear(CellPixel(60, 60), GetParam().colour));
}

INSTANTIATE_TEST_SUITE_P(Worlds, TileBlend,
                         ::testing::Values(BlendCase{5, {128, 0, 128}}, BlendCase{1, {255, 0, 0}},
                                           BlendCase{6, {255, 0, 0}}));

// A piece stands at the cell's height: a higher cell hides a lower one drawn later.
TEST_F(BoardDraw, PiecesStandAtTheirHeight) {
  const float white[4] = {1, 1, 1, 1};
  view->WorldModels[1].DisplayList = SquareList(kRed, 0, 2);
  view->WorldModels[2].DisplayList = SquareList(white);
  Cell(50, 50, 8, 1); // reaches over cell 51 at height 1.5
  Cell(51, 50, 4, 2); // height 0.5
  DrawTiles(*view);
  EXPECT_TRUE(ColourNear(CellPixel(51, 50), {255, 0, 0}));
}

TEST_F(BoardDraw, SeabedIsTintedAndItsTextureMatrixRestored) {
  view->Form.Textures[Slot::Bottom] = WhiteTexture();
  w().Params().DayColor = {0.4f, 0.2f, 0.6f, 1};
  DrawSeabed(*view);
  EXPECT_TRUE(ColourNear(CellPixel(60, 60), {153, 77, 230}));
  EXPECT_TRUE(ColourNear(CellPixel(45, 45), {153, 77, 230}));
  float m[16];
  glGetFloatv(GL_TEXTURE_MATRIX, m);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[10], 1);
  GLint front = 0;
  glGetIntegerv(GL_FRONT_FACE, &front);
  EXPECT_EQ(front, GL_CW);
}

struct DecorCase {
  int32_t decor;
  std::array<int, 3> colour; // at the cell
};

void PrintTo(const DecorCase& c, std::ostream* os) {
  *os << "decor " << c.decor;
}

class DecorKinds : public BoardDraw, public ::testing::WithParamInterface<DecorCase> {
protected:
  void SetUp() override {
    BoardDraw::SetUp();
    static const float colours[9][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                        {1, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1},
                                        {0, 1, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}};
    for (int k = 0; k < 9; ++k) view->WorldModels[27 + k].DisplayList = SquareList(colours[k]);
    view->LampModel.DisplayList = SquareList(kGreen);
    view->Lamp2Model.DisplayList = SquareList(kRed);
    view->WorldModels[36].DisplayList = SquareList(kRed);
  }
};

// Each kind draws its own model; the lanterns add their lamp heads over the post.
TEST_P(DecorKinds, DrawTheirModels) {
  Cell(50, 50, 0, 1, GetParam().decor);
  DrawDecor(*view);
  EXPECT_TRUE(ColourNear(CellPixel(50, 50), GetParam().colour));
  EXPECT_TRUE(ColourNear(CellPixel(51, 50), {0, 0, 0}));
  EXPECT_FALSE(glIsEnabled(GL_RESCALE_NORMAL));
}

INSTANTIATE_TEST_SUITE_P(Table, DecorKinds,
                         ::testing::Values(DecorCase{0, {0, 0, 0}}, DecorCase{1, {255, 0, 0}},
                                           DecorCase{2, {0, 255, 0}}, DecorCase{3, {0, 0, 255}},
                                           DecorCase{4, {255, 255, 0}},
                                           DecorCase{5, {255, 255, 0}}, // red post, green lamp
                                           DecorCase{6, {255, 0, 255}}, // blue post, red lamp
                                           DecorCase{7, {0, 255, 255}}, DecorCase{8, {255, 0, 255}},
                                           DecorCase{9, {0, 255, 0}}, DecorCase{10, {0, 0, 0}},
                                           DecorCase{-3, {0, 0, 0}}));

// Trees and grass take the day colour when their model has none of its own; the blob shadow
// darkens the ground by its texture.
TEST_F(BoardDraw, TreesInDayColourOverTheirShadow) {
  Clear(1, 1, 1);
  view->WorldModels[34].DisplayList = SquareList();
  view->Form.Textures[Slot::BlobShadow] = MakeTexture(1, 1, {0xff808080u});
  w().Params().DayColor = {0, 0, 1, 1};
  view->WorldModels[27].DisplayList = SquareList(nullptr, 1, 1.2f); // beside the shadow
  Cell(60, 50, 0, 0, 1);
  Cell(65, 50, 0, 0, 8);
  DrawDecor(*view);
  EXPECT_TRUE(ColourNear(CellPixel(65, 50), {0, 0, 255}));
  EXPECT_TRUE(ColourNear(CellPixel(60, 50), {128, 128, 128})); // the shadow alone
  const auto tree = At(61.1, 50.5);
  EXPECT_TRUE(ColourNear(Pixel(tree[0], tree[1]), {0, 0, 255}));
}

// Each strip runs from column x to column x + 1 of the height map: with column 50 raised to the
// top (-0.3) and the rest at the bottom (-4.3), the seabed rises above a lid at -1 only within
// 0.175 of x = 50.
TEST_F(BoardDraw, SeabedStripsJoinNeighbouringColumns) {
  view->Form.Textures[Slot::Bottom] = WhiteTexture();
  for (auto& column : view->Form.Seabed) column.fill(0);
  view->Form.Seabed[50].fill(255);
  glEnable(GL_DEPTH_TEST);
  DrawSeabed(*view);
  DrawBlackLid(-1);
  auto shown = [&](double x) {
    const auto p = At(x, 55.5);
    return Pixel(p[0], p[1])[0] > 128;
  };
  EXPECT_FALSE(shown(49.75));
  EXPECT_TRUE(shown(49.95));
  EXPECT_TRUE(shown(50.05));
  EXPECT_FALSE(shown(50.25));
  EXPECT_FALSE(shown(55.5));
}

// The seabed texture repeats 30 times over 255 cells: one repeat is 8.5 cells, so a texture
// half red, half green (along x) is green from x = 55.25 to 59.5 and red from 59.5 to 63.75.
TEST_F(BoardDraw, SeabedTextureRepeatsThirtyTimesOver255Cells) {
  const int32_t texture = MakeTexture(2, 1, {0xff0000ffu, 0xff00ff00u});
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  view->Form.Textures[Slot::Bottom] = texture;
  DrawSeabed(*view);
  auto at = [&](double x) {
    const auto p = At(x, 45.5);
    return Pixel(p[0], p[1]);
  };
  EXPECT_TRUE(ColourNear(at(55.0), {255, 0, 0}));
  EXPECT_TRUE(ColourNear(at(55.5), {0, 255, 0}));
  EXPECT_TRUE(ColourNear(at(59.3), {0, 255, 0}));
  EXPECT_TRUE(ColourNear(at(59.7), {255, 0, 0}));
  EXPECT_TRUE(ColourNear(at(63.5), {255, 0, 0}));
  EXPECT_TRUE(ColourNear(at(64.0), {0, 255, 0}));
}
