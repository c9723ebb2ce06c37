// Light records: omni and spot lights, colours, defaults and the caches.

#include "fixtures.h"

namespace {

// Writes light objects as chunks and checks how the reader sorts them into omni and spot lights
// and fills their records. Omni and Spot both build a named object around a 0x4600 chunk; the
// 0x4610 chunk nested inside it is what makes a light a spot. The tests read records back by
// index, and each kind is numbered on its own in file order.
TChunkSpec Omni(std::string_view name, std::vector<TChunkSpec> children = {}) {
  return NamedObjectChunk(name, {Chunk(0x4600, TChunkBytes{}.Vec(1, 2, 3), std::move(children))});
}

TChunkSpec Spot(std::string_view name, std::vector<TChunkSpec> spotChildren) {
  TChunkSpec spot =
      Chunk(0x4610, TChunkBytes{}.Vec(7, 8, 9).F32(30).F32(40), std::move(spotChildren));
  return NamedObjectChunk(name, {Chunk(0x4600, TChunkBytes{}.Vec(0, 0, 0), {spot})});
}

TEST(Lights, OmniColourDefaultsAndChildren) {
  // Two colours are given: floats 0.2, 0.4, 0.6 and then bytes 255, 0, 0. The record ends with the
  // byte colour, scaled to red 1 and green 0.
  TChunkSpec lit = Omni("a", {Chunk(0x0010, TChunkBytes{}.Vec(0.2f, 0.4f, 0.6f)),
                              Chunk(0x0011, TChunkBytes{}.U8(255).U8(0).U8(0)), Chunk(0x4620),
                              StringChunk(0x4654, "box"), StringChunk(0x4654, "ball"),
                              Chunk(0x465B, TChunkBytes{}.F32(2))});
  auto file = OpenChunks(SceneFile({lit, Omni("plain")}));
  ASSERT_EQ(file->Objects->GetOmniTotal(), 2);
  EXPECT_EQ(file->Objects->GetSpotTotal(), 0);
  const TLight3DS& a = *file->Objects->GetOmniItem(0);
  EXPECT_EQ(a.Name, "a");
  EXPECT_FLOAT_EQ(a.Location.z, 3);
  EXPECT_FLOAT_EQ(a.Color.Red, 1);
  EXPECT_FLOAT_EQ(a.Color.Green, 0);
  EXPECT_EQ(a.Off, 1);
  EXPECT_EQ(a.Exclude, (std::vector<std::string>{"box", "ball"}));
  EXPECT_FLOAT_EQ(a.Multiplier, 2);
  EXPECT_EQ(a.Spot, nullptr);
  const TLight3DS& plain = *file->Objects->GetOmniItem(1);
  // The second light has no child chunks, so these values are the record's defaults.
  EXPECT_FLOAT_EQ(plain.Color.Blue, 0.708852f);
  EXPECT_FLOAT_EQ(plain.OuterRange, 100);
}

TEST(Lights, SpotCountsOnlyAsSpot) {
  TChunkSpec shadow = Chunk(0x4641, TChunkBytes{}.F32(0.5f).F32(2).I16(1024));
  // Light "s" has the empty 0x4640 chunk, which sets CastShadows only, while "t" has 0x4641 with
  // its own shadow values, which sets LocalShadow.
  auto file = OpenChunks(SceneFile(
      {Spot("s", {Chunk(0x4640), StringChunk(0x4653, "proj")}), Spot("t", {shadow}), Omni("o")}));
  // All three objects hold a 0x4600 chunk, but the two spots must not be counted again as omni
  // lights.
  EXPECT_EQ(file->Objects->GetOmniTotal(), 1);
  ASSERT_EQ(file->Objects->GetSpotTotal(), 2);
  const TLight3DS& s = *file->Objects->GetSpotItem(0);
  ASSERT_NE(s.Spot, nullptr);
  EXPECT_FLOAT_EQ(s.Spot->Target.y, 8);
  EXPECT_FLOAT_EQ(s.Spot->Hotspot, 30);
  EXPECT_EQ(s.Spot->CastShadows, 1);
  EXPECT_EQ(s.Spot->LocalShadow, 0);
  EXPECT_EQ(s.Spot->ProjectorName, "proj");
  const TLight3DS& t = *file->Objects->GetSpotItem(1);
  EXPECT_EQ(t.Spot->LocalShadow, 1);
  EXPECT_EQ(t.Spot->ShadowMapSize, 1024);
  EXPECT_FLOAT_EQ(t.Spot->Aspect, 1);
  EXPECT_EQ(file->Objects->GetOmniItem(0)->Name, "o");
}

TEST(Lights, ClearCachesAfterOneOfThree) {
  auto file = OpenChunks(SceneFile({Omni("a"), Omni("b"), Omni("c")}));
  ASSERT_EQ(file->Objects->GetOmniTotal(), 3);
  EXPECT_EQ(file->Objects->GetOmniItem(0)->Name, "a");
  // Only the first of three records has been asked for, so the caches are cleared while partly
  // filled. Reading item 2 afterwards shows that records can be loaded again.
  file->Objects->ClearCaches();
  EXPECT_EQ(file->Objects->GetOmniItem(2)->Name, "c");
}

TEST(Lights, MeshFileRootAndWrongRoot) {
  auto mesh = OpenChunks(Chunk(0xC23D, {Chunk(0x3D3D, {Omni("a")})}));
  EXPECT_EQ(mesh->Objects->GetOmniItem(0)->Name, "a");
  auto library = OpenChunks(Chunk(0x3DAA, {Chunk(0x3D3D, {Omni("a")})}));
  // Under a 0x3DAA root the light is still counted, but reading its record is refused. The 0xC23D
  // root above allows both.
  ASSERT_EQ(library->Objects->GetOmniTotal(), 1);
  ExpectModelError([&] { library->Objects->GetOmniItem(0); }, kErrWrongDatabase);
}

} // namespace
