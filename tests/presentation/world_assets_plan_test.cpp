/*
 * Checks which model, texture and picture files a world's plan names, in which order the pieces
 * come, and that loading a world goes through the replaceable service. The fixture gives each test
 * its own host, so Root() is an empty temporary folder until the test itself writes a file there.
 * The path tests compare names only, so the models and textures they expect need not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/form.h"
#include "game/world_assets.h"
#include "support/host.h"

namespace {

class WorldAssetPlanTest : public ::testing::Test {
protected:
  std::string Root() const { return host.Dir().string() + "/"; }
  // The returned reference points into plan, which must outlive it. An unknown slot records a
  // failure but does not stop the test; the caller then compares against an empty piece.
  const TPieceLoad& Piece(const TWorldAssetPlan& plan, int32_t slot) const {
    for (const TPieceLoad& p : plan.Pieces)
      if (p.Slot == slot) return p;
    // Static because it is returned by reference and must outlive the call.
    static const TPieceLoad none;
    ADD_FAILURE() << "no slot " << slot;
    return none;
  }
  THeadlessHost host;
};

TEST_F(WorldAssetPlanTest, HalfCellsThornAndBridgeLoadBeforeThePairs) {
  const TWorldAssetPlan plan = WorldAssetPlan(Root(), 2);
  std::vector<int32_t> order;
  for (const TPieceLoad& p : plan.Pieces) order.push_back(p.Slot);
  // Comparing whole vectors also catches a missing or doubled slot: exactly 26 entries are
  // accepted.
  std::vector<int32_t> expected = {23, 24, 25, 26, 21, 22};
  for (int32_t k = 1; k <= 20; ++k) expected.push_back(k);
  EXPECT_EQ(order, expected);
}

TEST_F(WorldAssetPlanTest, WithoutItsOwnTopTheWorldUsesTheSharedPieces) {
  const TWorldAssetPlan plan = WorldAssetPlan(Root(), 5);
  const std::string world = Root() + "gdata/textures/worlds/world5/";
  EXPECT_FALSE(plan.OwnModels);
  EXPECT_EQ(Piece(plan, 1).ModelFile, Root() + "gdata/models/top.kvm");
  EXPECT_EQ(Piece(plan, 1).TextureFolder, world + "t2/");
  // The folder numbers are crossed: slot 1 reads t2 and slot 2 reads t1, as slots 19 and 20 read
  // t8 and t7.
  EXPECT_EQ(Piece(plan, 2).TextureFolder, world + "t1/");
  // Slot 19 reads slot 1's file with other textures.
  EXPECT_EQ(Piece(plan, 19).ModelFile, Root() + "gdata/models/top.kvm");
  EXPECT_EQ(Piece(plan, 19).TextureFolder, world + "t8/");
  EXPECT_EQ(Piece(plan, 20).TextureFolder, world + "t7/");
  EXPECT_EQ(Piece(plan, 4).ModelFile, Root() + "gdata/models/topL.kvm");
  EXPECT_EQ(Piece(plan, 4).TextureFolder, world + "t5/");
  EXPECT_EQ(Piece(plan, 17).ModelFile, Root() + "gdata/models/topDR.kvm");
  EXPECT_EQ(Piece(plan, 21).ModelFile, Root() + "gdata/models/thorn.kvm");
  EXPECT_EQ(Piece(plan, 21).TextureFolder, world);
  EXPECT_EQ(Piece(plan, 22).ModelFile, Root() + "gdata/models/Bridge.kvm");
  EXPECT_EQ(Piece(plan, 23).ModelFile, Root() + "gdata/models/Top_DR.kvm");
  EXPECT_EQ(Piece(plan, 23).TextureFolder, world + "s1/");
  EXPECT_EQ(Piece(plan, 26).ModelFile, Root() + "gdata/models/Top_UR.kvm");
  EXPECT_EQ(Piece(plan, 26).TextureFolder, world + "s4/");
  EXPECT_EQ(plan.Reflection, world + "otrbmp.kvt");
  EXPECT_EQ(plan.Bottom, world + "bottom.kvt");
  EXPECT_EQ(plan.Sky, world + "Sky.kvt");
}

// Its own top model turns every slot to the world's own files, present or not.
TEST_F(WorldAssetPlanTest, ItsOwnTopSwitchesEverySlotToTheWorldsFiles) {
  // One byte is enough, because the file only has to exist.
  host.WriteFile("gdata/models/top5.kvm", {1});
  const TWorldAssetPlan plan = WorldAssetPlan(Root(), 5);
  EXPECT_TRUE(plan.OwnModels);
  EXPECT_EQ(Piece(plan, 1).ModelFile, Root() + "gdata/models/top5.kvm");
  EXPECT_EQ(Piece(plan, 3).ModelFile, Root() + "gdata/models/top5L.kvm");
  EXPECT_EQ(Piece(plan, 21).ModelFile, Root() + "gdata/models/thorn5.kvm");
  EXPECT_EQ(Piece(plan, 22).ModelFile, Root() + "gdata/models/Bridge5.kvm");
  EXPECT_EQ(Piece(plan, 25).ModelFile, Root() + "gdata/models/Top5_UL.kvm");
}

TEST_F(WorldAssetPlanTest, LoadWorldLoadsThroughTheSeamAndRemembersTheWorld) {
  std::vector<int32_t> loaded;
  // The recorder replaces real loading, so the empty folder does not matter here.
  host.Form().Services.LoadWorldAssets = [&loaded](int32_t n) { loaded.push_back(n); };
  LoadWorld(host.Form(), 4);
  EXPECT_EQ(loaded, std::vector<int32_t>{4});
  EXPECT_EQ(host.Form().LoadedWorld, 4);
}

} // namespace
