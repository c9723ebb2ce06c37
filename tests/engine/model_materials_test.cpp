// Model materials and lights from file records, the sorted name lists and the release level.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "engine/model.h"
#include "formats3ds/records3ds.h"

namespace {

// One row of the shininess table: Fraction goes in as the record's Shininess, and the other two
// fields are what MakeMaterial must give back for it.
struct TShineCase {
  float Fraction;
  int32_t Shininess;
  uint32_t EnvMode;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is shown by its input
// fraction instead of a dump of its bytes.
void PrintTo(const TShineCase& c, std::ostream* os) {
  *os << "shininess " << c.Fraction;
}

class MaterialShininess : public ::testing::TestWithParam<TShineCase> {};

// The result is Fraction * 128, rounded to the nearest integer with ties going to the even one:
// 1.5 / 128 and 2.5 / 128 both give 2. The environment mode is chosen from the fraction itself,
// not from the rounded number: 0.5 / 128 rounds to 0 and still gets GL_MODULATE.
TEST_P(MaterialShininess, RoundsHalfToEvenAndDecalsOnlyAtZero) {
  TMaterial3DS source;
  source.Shininess = GetParam().Fraction;
  const TMaterial m = MakeMaterial(source, 0);
  EXPECT_EQ(m.Shininess, GetParam().Shininess);
  EXPECT_EQ(m.EnvMode, GetParam().EnvMode);
}

// Dividing by 128 is exact in binary floating point, so the last four rows are true ties and not
// values a little to one side.
INSTANTIATE_TEST_SUITE_P(Table, MaterialShininess,
                         ::testing::Values(TShineCase{0, 0, GL_DECAL},
                                           TShineCase{0.5f, 64, GL_MODULATE},
                                           TShineCase{1, 128, GL_MODULATE},
                                           TShineCase{0.5f / 128, 0, GL_MODULATE},
                                           TShineCase{1.5f / 128, 2, GL_MODULATE},
                                           TShineCase{2.5f / 128, 2, GL_MODULATE},
                                           TShineCase{3.5f / 128, 4, GL_MODULATE}));

TEST(Material, ColoursOffsetAndAlpha) {
  TMaterial3DS source;
  source.Ambient = {0.6f, 0.5f, 0.4f};
  source.Diffuse = {0.1f, 0.2f, 0.3f};
  source.Specular = {0.7f, 0.8f, 0.9f};
  // The sign is dropped: -0.25 becomes an alpha of 0.25 in the ambient, diffuse and specular
  // colours, while emission keeps alpha 0.
  source.Transparency = -0.25f;
  source.TwoSided = 1;
  source.Texture.Map.Name = "bark.tga";
  const TMaterial m = MakeMaterial(source, -0.9);
  // The second argument of MakeMaterial is added to the ambient channels alone. The sum is not
  // clamped: 0.6 - 0.9 stays at about -0.3.
  EXPECT_FLOAT_EQ(m.Ambient.r, 0.6f - 0.9);
  EXPECT_FLOAT_EQ(m.Ambient.g, 0.5f - 0.9);
  EXPECT_FLOAT_EQ(m.Ambient.b, 0.4f - 0.9);
  EXPECT_FLOAT_EQ(m.Ambient.a, 0.25f);
  EXPECT_FLOAT_EQ(m.Diffuse.g, 0.2f);
  EXPECT_FLOAT_EQ(m.Diffuse.a, 0.25f);
  EXPECT_FLOAT_EQ(m.Specular.b, 0.9f);
  EXPECT_FLOAT_EQ(m.Specular.a, 0.25f);
  EXPECT_EQ(m.Emission.r, 0);
  EXPECT_EQ(m.Emission.a, 0);
  EXPECT_EQ(m.TwoSided, 1);
  EXPECT_EQ(m.TextureName, "bark.tga");
  // Only the texture's name is taken from the record; the id stays 0 here.
  EXPECT_EQ(m.TextureId, 0u);
  EXPECT_EQ(m.WrapS, static_cast<uint32_t>(GL_REPEAT));
  EXPECT_EQ(m.WrapT, static_cast<uint32_t>(GL_REPEAT));
}

// A record with no transparency set gives alpha 0, which OpaqueZeroAlphas then lifts to 1. An
// alpha that is already above zero, such as 0.25, has to pass through unchanged.
TEST(Material, OpaqueAtCompileOnlyWhenAlphaIsZero) {
  TMaterial3DS source;
  TMaterial opaque = MakeMaterial(source, 0);
  EXPECT_EQ(opaque.Diffuse.a, 0);
  OpaqueZeroAlphas(opaque);
  EXPECT_EQ(opaque.Ambient.a, 1);
  EXPECT_EQ(opaque.Diffuse.a, 1);
  EXPECT_EQ(opaque.Specular.a, 1);
  source.Transparency = 0.25f;
  TMaterial glass = MakeMaterial(source, 0);
  OpaqueZeroAlphas(glass);
  EXPECT_FLOAT_EQ(glass.Diffuse.a, 0.25f);
}

TEST(Material, ShadeModelByShading) {
  // The values 4 and -1 show that a shading outside 0 to 3 falls to GL_SMOOTH and is not rejected.
  for (int32_t shading : {0, 1, 2, 3, 4, -1}) {
    TMaterial3DS source;
    source.Shading = shading;
    EXPECT_EQ(MakeMaterial(source, 0).ShadeModel,
              static_cast<uint32_t>(shading == 0 || shading == 1 ? GL_FLAT : GL_SMOOTH))
        << shading;
  }
}

TEST(Material, DefaultMaterial) {
  const TMaterial m = DefaultMaterial();
  EXPECT_FLOAT_EQ(m.Ambient.r, 0.1f);
  EXPECT_EQ(m.Ambient.a, 1);
  EXPECT_FLOAT_EQ(m.Diffuse.b, 0.5f);
  EXPECT_EQ(m.Specular.g, 1);
  EXPECT_EQ(m.Emission.a, 1);
  EXPECT_EQ(m.Shininess, 128);
  EXPECT_EQ(m.ShadeModel, static_cast<uint32_t>(GL_SMOOTH));
  EXPECT_TRUE(m.TextureName.empty());
  // Zero is neither GL_DECAL nor GL_MODULATE, the two modes MakeMaterial chooses between.
  EXPECT_EQ(m.EnvMode, 0u);
}

TEST(SortedNameList, SortsWithoutCaseAndRefusesDuplicates) {
  TMaterialTable t;
  for (const char* name : {"wood", "Brass", "steel2", "Steel10", "_x"}) t.Add(name);
  std::vector<std::string> names;
  for (int32_t i = 0; i < t.Count(); ++i) names.push_back(t.Name(i));
  // The underscore (0x5F) sorts before "b" (0x62) but after "W" (0x57), so "_x" comes first only
  // if names are folded to lower case for comparing. Digits compare as characters, which puts
  // Steel10 before steel2.
  EXPECT_EQ(names, (std::vector<std::string>{"_x", "Brass", "Steel10", "steel2", "wood"}));
  EXPECT_EQ(t.IndexOf("WOOD"), 4);
  // A prefix is no match, although two names begin with it.
  EXPECT_EQ(t.IndexOf("steel"), -1);
  try {
    t.Add("BRASS");
    ADD_FAILURE() << "no error";
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "String list does not allow duplicates");
  }
  // The refused Add must leave the list as it was.
  EXPECT_EQ(t.Count(), 5);
}

TEST(ModelLight, OmniAndSpot) {
  TLight3DS omni;
  omni.Location = {1, 2, 3};
  omni.Color = {0.5f, 1, 0.25f};
  // Without a Spot record the light has kind 0. Its ambient colour is a fifth of the light's
  // colour: 0.5 gives 0.1 and 1 gives 0.2. A cutoff of 180 is OpenGL's value for light spreading
  // in all directions.
  TModelLight o = MakeModelLight(omni);
  EXPECT_EQ(o.Enabled, 1);
  EXPECT_EQ(o.Kind, 0);
  EXPECT_EQ(o.Position.z, 3);
  EXPECT_EQ(o.Position.w, 1);
  EXPECT_FLOAT_EQ(o.Ambient.r, 0.1f);
  EXPECT_FLOAT_EQ(o.Ambient.g, 0.2f);
  EXPECT_EQ(o.Ambient.a, 1);
  EXPECT_EQ(o.Diffuse.g, 1);
  EXPECT_EQ(o.Specular.b, 0.25f);
  EXPECT_EQ(o.Direction.x, 0);
  EXPECT_EQ(o.Cutoff, 180);

  TLight3DS spot;
  spot.Location = {1, 2, 3};
  spot.Off = 1;
  spot.Spot = std::make_unique<TSpotLight3DS>();
  spot.Spot->Target = {4, 0, 3};
  spot.Spot->Falloff = 30;
  TModelLight s = MakeModelLight(spot);
  EXPECT_EQ(s.Enabled, 0);
  EXPECT_EQ(s.Kind, 1);
  // The direction is Target minus Location, (4, 0, 3) - (1, 2, 3) = (3, -2, 0), and it is not
  // brought to unit length.
  EXPECT_EQ(s.Direction.x, 3);
  EXPECT_EQ(s.Direction.y, -2);
  EXPECT_EQ(s.Direction.z, 0);
  EXPECT_EQ(s.Direction.w, 0);
  EXPECT_EQ(s.Cutoff, 30);
}

TEST(ModelRelease, MeshReleaseUnlessMissingOrOlder) {
  struct TCase {
    int32_t File, Mesh, Release;
  };
  // One rule fits the rows: the greater of the two releases counts, a mesh value of 3 is ignored,
  // and a file value of 3 comes out as 2. So (0, 3) gives 0 and (3, 3) gives 2.
  for (const TCase& c :
       {TCase{0, 0, 0}, TCase{0, 1, 1}, TCase{1, 0, 1}, TCase{2, 1, 2}, TCase{0, 3, 0},
        TCase{2, 3, 2}, TCase{3, 3, 2}, TCase{3, 0, 2}, TCase{1, 2, 2}})
    EXPECT_EQ(ModelRelease(c.File, c.Mesh), c.Release) << c.File << ", " << c.Mesh;
}

} // namespace
