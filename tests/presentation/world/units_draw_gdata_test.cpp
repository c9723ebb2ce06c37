// The sample data's own models drawn through the unit and ball passes, lit by the day colour.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "presentation/world/balls_draw.h"
#include "presentation/world/game_view.h"
#include "presentation/world/units_draw.h"
#include "tools/gdata_support.h"
#include "units_draw_support.h"

namespace {

class UnitsDrawGdataTest : public UnitsDrawTest {
protected:
  // Returns false both when the file is absent and when loading leaves no display list, so that a
  // test can skip itself instead of failing on missing data.
  bool Load(TKVOGL_Model& model, const std::string& file, const std::string& folder) {
    const std::string path = GamePath("gdata\\models\\" + file);
    if (!std::filesystem::is_regular_file(path)) return false;
    model.TexturePath = GdataRoot() + "gdata\\textures\\" + folder;
    model.LoadFromFile(path, 0, -0.9, false);
    return model.DisplayList != 0;
  }
  // The clear value 0.5 falls between the bytes 127 and 128, so the match needs a little slack.
  static bool Grey(const std::array<int, 4>& p) { return ColourNear(p, {128, 128, 128}, 3); }
};

TEST_F(UnitsDrawGdataTest, CreatureBossAndBallShow) {
  SKIP_WITHOUT_SAMPLE_DATA();
  if (!Load(view->HeroModels[1][0], "Vorli.kvm", "vorli\\1\\") ||
      !Load(view->BallModels[1], "Ball.kvm", "vorli\\1\\") ||
      !Load(view->BossModel, "Boss.kvm", "units\\"))
    GTEST_SKIP() << "no sample data";
  ClearTo(0.5f, 0.5f, 0.5f);
  W().Units[1].Pos.y = 0.5f;
  TUnitBody& b = W().Bodies[1];
  b.SegmentCount = 1;
  b.Segment(1) = {{kX + 2, 0.3f, kZ}, 0, 0, 0, 1};
  // A phase far beyond the only segment keeps it from being hidden or bulged.
  W().BulgePhase = 30;
  PlaceUnit(2, 14, kX - 4, 0, kZ);
  W().BallCount = 1;
  W().Balls[1] = {};
  W().Balls[1].Kind = 1;
  W().Balls[1].Pos = {kX, 0.3f, kZ + 3};
  W().Balls[1].Scale = 1;
  DrawUnits(*view);
  DrawBalls(*view);
  // One unit is about 15 pixels, with (kX, kZ) at pixel (200, 150). The segment 2 to the right is
  // at x 230, the boss 4 to the left at x 140, and the ball 3 along +z at y 150 - 45 = 105.
  EXPECT_FALSE(Grey(Pixel(200, 150))) << "head";
  EXPECT_FALSE(Grey(Pixel(230, 150))) << "segment";
  EXPECT_FALSE(Grey(Pixel(140, 150))) << "boss";
  EXPECT_FALSE(Grey(Pixel(200, 105))) << "ball";
  EXPECT_TRUE(Grey(Pixel(5, 5)));
}

// A robot with its radar, a ball, a tree, a lantern, a barrel and a bonus wholly off the screen
// send no vertex, but each pass leaves the state it leaves with them drawn.
TEST_F(UnitsDrawGdataTest, ModelsOffTheScreenSendNothingButLeaveTheirState) {
  SKIP_WITHOUT_SAMPLE_DATA();
  if (!Load(view->RobotModel, "Robot.kvm", "units\\") ||
      !Load(view->RadarModel, "Radar.kvm", "units\\") ||
      !Load(view->BallModels[1], "Ball.kvm", "vorli\\1\\") ||
      !Load(view->WorldModels[27], "Elka.kvm", "units\\Elkas\\") ||
      !Load(view->WorldModels[31], "Lantern.kvm", "units\\") ||
      !Load(view->LampModel, "Lamp.kvm", "units\\") ||
      !Load(view->WorldModels[33], "Barrel.kvm", "units\\"))
    GTEST_SKIP() << "no sample data";
  // Only the vertex counts need this extension; without it the pixels and the states are still
  // compared.
  const bool counted = std::strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                   "GL_ARB_pipeline_statistics_query") != nullptr;
  GLuint query = 0;
  if (counted) glGenQueries(1, &query);
  view->Form.Textures[Slot::BlobShadow] = static_cast<int32_t>(SolidTexture(100, 100, 100));
  W().CameraPos = {kX, 10, kZ, 1};
  // The range becomes 5 + 15 = 20, so a unit 18 cells away passes the distance check and can be
  // left out only for being off the screen.
  W().Units[1].Pos.y = 5; // units within 20 cells are drawn
  struct TSeen {
    TDrawState Units, Balls, Decor, Bonuses;
    GLuint Vertices;
  };
  // Everything but the creature dx cells to the side of it.
  const auto drawn = [&](int dx) {
    ClearTo(0.5f, 0.5f, 0.5f);
    // Both runs start from the same current colour and texture coordinate, so a difference between
    // the recorded states comes from the passes and not from what the previous run left behind.
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    glTexCoord2f(0.75f, 0.125f);
    PlaceUnit(2, 12, kX + dx, 0, kZ);
    W().BallCount = 1;
    W().Balls[1] = {};
    W().Balls[1].Kind = 1;
    W().Balls[1].Pos = {kX + dx, 0.3f, kZ + 3};
    W().Balls[1].Scale = 1;
    // Removes the decoration that the previous call placed at its own dx.
    for (int x = 0; x < 128; ++x)
      for (int z = 0; z < 128; ++z) W().Cell(x, z).Decor = 0;
    const int x = static_cast<int>(kX) + dx, z = static_cast<int>(kZ);
    // The values 1, 5 and 7 go with the models loaded above into slots 27, 31 and 33, each 26
    // higher.
    W().Cell(x, z - 3).Decor = 1;
    W().Cell(x, z - 1).Decor = 5;
    W().Cell(x, z + 1).Decor = 7;
    W().BonusCount = 1;
    W().Bonuses[1] = {};
    W().Bonuses[1].Kind = 2;
    W().Bonuses[1].Color = {1, 1, 1, 1};
    W().Bonuses[1].Pos = {kX + dx, 0.5f, kZ - 5};
    W().Bonuses[1].Size = 0.3f;
    W().Bonuses[1].Frame = 5;
    TSeen seen{};
    // One query spans all four passes, so the count is their sum.
    if (counted) glBeginQuery(GL_VERTICES_SUBMITTED_ARB, query);
    // The creature's own shadow is the only thing left to draw.
    W().Units[1].Active = 0;
    DrawUnits(*view);
    W().Units[1].Active = 1;
    seen.Units = DrawStateNow();
    DrawBalls(*view);
    seen.Balls = DrawStateNow();
    DrawDecor(*view);
    seen.Decor = DrawStateNow();
    DrawBonuses(*view);
    seen.Bonuses = DrawStateNow();
    if (counted) {
      glEndQuery(GL_VERTICES_SUBMITTED_ARB);
      // Asking for GL_QUERY_RESULT waits until the count is ready.
      glGetQueryObjectuiv(query, GL_QUERY_RESULT, &seen.Vertices);
    }
    return seen;
  };
  const TSeen shown = drawn(2);
  // This pixel has to be read before the next call, which clears the frame.
  EXPECT_FALSE(Grey(Pixel(230, 150)));
  // 18 cells to the left is about 270 pixels from the centre at x 200, beyond the window's edge,
  // while board column 20 - 18 = 2 still exists for the decoration.
  const TSeen hidden = drawn(-18);
  std::vector<uint8_t> frame(320 * 240 * 4);
  glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  for (size_t i = 0; i < frame.size(); i += 4)
    ASSERT_TRUE(Grey({frame[i], frame[i + 1], frame[i + 2], frame[i + 3]})) << i / 4;
  if (counted) {
    EXPECT_GT(shown.Vertices, 0u);
    EXPECT_EQ(hidden.Vertices, 0u);
  }
  EXPECT_TRUE(hidden.Units == shown.Units);
  EXPECT_TRUE(hidden.Balls == shown.Balls);
  EXPECT_TRUE(hidden.Decor == shown.Decor);
  EXPECT_TRUE(hidden.Bonuses == shown.Bonuses);
  if (counted) glDeleteQueries(1, &query);
}

} // namespace
