// The sample data's own models drawn through the unit and ball passes, lit by the day colour.

#include <GL/gl.h>

#include <filesystem>

#include "presentation/world/balls_draw.h"
#include "presentation/world/units_draw.h"
#include "tools/gdata_support.h"
#include "units_draw_support.h"

namespace {

class UnitsDrawGdataTest : public UnitsDrawTest {
protected:
  bool Load(TKVOGL_Model& model, const std::string& file, const std::string& folder) {
    const std::string path = GamePath("gdata\\models\\" + file);
    if (!std::filesystem::is_regular_file(path)) return false;
    model.TexturePath = GdataRoot() + "gdata\\textures\\" + folder;
    model.LoadFromFile(path, 0, -0.9, false);
    return model.DisplayList != 0;
  }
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
  W().BulgePhase = 30;
  PlaceUnit(2, 14, kX - 4, 0, kZ);
  W().BallCount = 1;
  W().Balls[1] = {};
  W().Balls[1].Kind = 1;
  W().Balls[1].Pos = {kX, 0.3f, kZ + 3};
  W().Balls[1].Scale = 1;
  DrawUnits(*view);
  DrawBalls(*view);
  EXPECT_FALSE(Grey(Pixel(200, 150))) << "head";
  EXPECT_FALSE(Grey(Pixel(230, 150))) << "segment";
  EXPECT_FALSE(Grey(Pixel(140, 150))) << "boss";
  EXPECT_FALSE(Grey(Pixel(200, 105))) << "ball";
  EXPECT_TRUE(Grey(Pixel(5, 5)));
}

} // namespace
