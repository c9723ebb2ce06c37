#include "game_view_fixture.h"
#include "presentation/world/game_view.h"

namespace {

const float kRed[4] = {1, 0, 0, 1};
const float kGreen[4] = {0, 1, 0, 1};
const float kBlue[4] = {0, 0, 1, 1};

class ExitDraw : public WorldDrawTest {
protected:
  TWorld& w() { return view->World(); }
};

} // namespace

struct ScalesCase {
  int32_t level;
  TVec3 pos;
  std::array<int, 3> colour;
};

void PrintTo(const ScalesCase& c, std::ostream* os) {
  *os << "level " << c.level << " at " << c.pos.x << " " << c.pos.z;
}

class Scales : public ExitDraw, public ::testing::WithParamInterface<ScalesCase> {};

// Level 14 has the second scales model; scales beyond the activation range are not drawn.
TEST_P(Scales, ModelByLevelWhenNear) {
  const ScalesCase c = GetParam();
  view->ScalesModel.DisplayList = SquareList(kRed);
  view->Scales2Model.DisplayList = SquareList(kGreen);
  view->NeedleModel.DisplayList = SquareList(kBlue, 1, 2);
  w().Level = c.level;
  w().Params().ScalesPos = c.pos;
  DrawScales(*view);
  EXPECT_TRUE(
      ColourNear(CellPixel(static_cast<int>(c.pos.x), static_cast<int>(c.pos.z)), c.colour));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_RESCALE_NORMAL));
}

INSTANTIATE_TEST_SUITE_P(Table, Scales,
                         ::testing::Values(ScalesCase{3, {50, 0, 50}, {255, 0, 0}},
                                           ScalesCase{14, {50, 0, 50}, {0, 255, 0}},
                                           ScalesCase{3, {75, 0, 45}, {0, 0, 0}}));

// The needle rises 0.025 per step: eight steps clear a lid at 0.1, two do not.
TEST_F(ExitDraw, NeedleRisesWithItsValue) {
  view->NeedleModel.DisplayList = SquareList(kBlue);
  w().Params().ScalesPos = {50, 0, 50};
  for (auto [needle, visible] : {std::pair{8, true}, {2, false}}) {
    Clear(0, 0, 0);
    w().ScalesNeedle = needle;
    DrawScales(*view);
    DrawBlackLid(0.1f);
    EXPECT_TRUE(
        ColourNear(CellPixel(50, 50), visible ? std::array{0, 0, 255} : std::array{0, 0, 0}))
        << needle;
  }
}

struct PulseCase {
  int32_t cycle;
  int shade; // the door's additive pass: (cycle / 20) squared
};

void PrintTo(const PulseCase& c, std::ostream* os) {
  *os << "cycle " << c.cycle;
}

class TeleportDoor : public ExitDraw, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(TeleportDoor, PulsesWithTheCycle) {
  view->TeleportDoorModel.DisplayList = SquareList();
  view->WorldModels[0].DisplayList = SquareList(nullptr, 1, 2); // the glass shell beside it
  w().Params().TeleportPos = {55, 0, 55};
  view->Form.TeleportCycle = GetParam().cycle;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0, 0, 0, 1);
  DrawTeleport(*view);
  const int s = GetParam().shade;
  EXPECT_TRUE(ColourNear(CellPixel(55, 55), {s, s, s}));
  EXPECT_TRUE(ColourNear(CellPixel(56, 55), {10, 10, 64})); // (0.2, 0.2, 0.5) squared
  float m[16];
  glGetFloatv(GL_TEXTURE_MATRIX, m);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[1], 0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
}

INSTANTIATE_TEST_SUITE_P(Table, TeleportDoor,
                         ::testing::Values(PulseCase{0, 0}, PulseCase{10, 64}, PulseCase{20, 255},
                                           PulseCase{30, 64}, PulseCase{40, 0}));

// The door sinks 0.03 a counter step (0.09 at 3, 0.12 at 4, 1.2 at 40), seen against lids just
// above and just below it; the teleport's own model stays where it stands.
TEST_F(ExitDraw, TeleportDoorSinksAsItsCounterRises) {
  view->TeleportDoorModel.DisplayList = SquareList(kRed);
  view->TeleportModel.DisplayList = SquareList(kGreen, 1, 2);
  w().Params().TeleportPos = {55, 0, 55};
  view->Form.TeleportCycle = 20;
  struct TCase {
    int32_t Counter;
    float Lid;
    bool Visible;
  };
  for (const TCase c : {TCase{0, -0.005f, true}, TCase{3, -0.085f, false}, TCase{3, -0.095f, true},
                        TCase{4, -0.115f, false}, TCase{4, -0.125f, true}, TCase{40, -1.19f, false},
                        TCase{40, -1.21f, true}}) {
    Clear(0, 0, 0);
    w().TeleportCounter = c.Counter;
    DrawTeleport(*view);
    DrawBlackLid(c.Lid);
    EXPECT_TRUE(
        ColourNear(CellPixel(55, 55), c.Visible ? std::array{255, 0, 0} : std::array{0, 0, 0}))
        << c.Counter << " " << c.Lid;
    EXPECT_TRUE(ColourNear(CellPixel(56, 55), {0, 255, 0})) << c.Counter;
  }
}

TEST_F(ExitDraw, TeleportOutOfRangeIsNotDrawn) {
  view->TeleportModel.DisplayList = SquareList(kRed);
  w().Params().TeleportPos = {75, 0, 45};
  DrawTeleport(*view);
  EXPECT_TRUE(ColourNear(CellPixel(75, 45), {0, 0, 0}));
  w().GameState = TGameState::LevelEditor; // everything is near in the editor
  DrawTeleport(*view);
  EXPECT_TRUE(ColourNear(CellPixel(75, 45), {255, 0, 0}));
}

namespace {

// One bonus of size 0.4 under a camera straight above it, over a white frame.
class BonusDraw : public ExitDraw {
protected:
  void SetUp() override {
    ExitDraw::SetUp();
    Clear(1, 1, 1);
    w().CameraPos = {50.5, 5, 50.5, 1};
    w().BonusCount = 1;
    b().Pos = {50.5f, 0, 50.5f};
    b().Size = 0.4f;
  }
  TBonus& b() { return w().Bonuses[1]; }
  std::array<int, 4> Icon() { return CellPixel(50, 50); }
  std::array<int, 4> Glow() {
    const auto p = At(51.4, 50.5);
    return Pixel(p[0], p[1]);
  }
};

struct BonusCase {
  int32_t kind, state;
  std::array<int, 3> icon, glow;
};

void PrintTo(const BonusCase& c, std::ostream* os) {
  *os << "kind " << c.kind << ", state " << c.state;
}

class BonusKinds : public BonusDraw, public ::testing::WithParamInterface<BonusCase> {};

} // namespace

// The glow halves the frame; the sheets and icons add their colour, the portrait covers.
TEST_P(BonusKinds, DrawnByKindAndState) {
  const BonusCase c = GetParam();
  w().GameState = c.state;
  w().Hero = 3;
  view->Form.Textures[Slot::BonusSheets] = WhiteTexture();
  view->Form.Textures[Slot::Portraits + 3] = MakeTexture(1, 1, {0xff00ff00u});
  b().Kind = c.kind;
  b().Color = {1, 0, 0, 1};
  if (c.kind >= 6) b().Color = {0, 0, 1, 1};
  DrawBonuses(*view);
  EXPECT_TRUE(ColourNear(Icon(), c.icon));
  EXPECT_TRUE(ColourNear(Glow(), c.glow));
}

INSTANTIATE_TEST_SUITE_P(Table, BonusKinds,
                         ::testing::Values(BonusCase{1, 1, {255, 128, 128}, {128, 128, 128}},
                                           BonusCase{5, 1, {0, 255, 0}, {128, 128, 128}},
                                           BonusCase{4, 1, {255, 255, 255}, {255, 255, 255}},
                                           BonusCase{6, 1, {255, 255, 255}, {255, 255, 255}},
                                           BonusCase{10, 1, {255, 255, 255}, {255, 255, 255}},
                                           BonusCase{6, 3, {128, 128, 255}, {128, 128, 128}},
                                           BonusCase{10, 3, {128, 128, 255}, {128, 128, 128}},
                                           BonusCase{4, 3, {255, 128, 128}, {128, 128, 128}},
                                           BonusCase{0, 3, {255, 255, 255}, {255, 255, 255}},
                                           BonusCase{11, 1, {255, 255, 255}, {255, 255, 255}}));

// The frame picks its cell of the sheet: frame 9 is column 1, second row from the top.
TEST_F(BonusDraw, SheetFrameCell) {
  std::vector<uint32_t> sheet(4 * 8, 0xff000000u);
  sheet[6 * 4 + 1] = 0xffffffffu; // texel column 1, row 6 from the bottom
  view->Form.Textures[Slot::BonusSheets + 1] = MakeTexture(4, 8, sheet);
  b().Kind = 2;
  b().Color = {1, 1, 1, 1};
  for (auto [frame, shade] : {std::pair{9.5f, 255}, {8.0f, 128}, {17.0f, 128}}) {
    Clear(1, 1, 1);
    b().Frame = frame;
    DrawBonuses(*view);
    EXPECT_TRUE(ColourNear(Icon(), {shade, shade, shade})) << frame;
  }
}

// A portrait of a hero beyond the slot table binds no texture; a count beyond the list stops at
// the last slot.
TEST_F(BonusDraw, RecordValuesOutOfRange) {
  b().Kind = 5;
  w().Hero = 1000;
  w().BonusCount = 1000000;
  DrawBonuses(*view);
  EXPECT_TRUE(ColourNear(Icon(), {255, 255, 255}));
  EXPECT_TRUE(ColourNear(Glow(), {128, 128, 128}));
}
