// Models loaded from files and drawn: textured faces, the front face by release, placement by
// the keyframer, reloading without leaking lists, and loads that fail part-way.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/load_report.h"
#include "engine/model.h"
#include "engine/texture_cache.h"
#include "engine/texture_files.h"
#include "formats3ds/file3ds.h"
#include "gl_scene_fixture.h"
#include "gl_support/gl_state.h"
#include "support/named_case.h"
#include "temp_folder.h"
#include "tools/writers/chunk_writer.h"
#include "tools/writers/kvt_writer.h"

namespace {

std::vector<std::string> reports;

// Drops the file name, which holds the temporary folder's path, so that tests can compare the
// messages alone.
void Collect(const std::string&, const std::string& message) {
  reports.push_back(message);
}

// One triangle covering the whole of a (-1, -1)..(1, 1) view, counter-clockwise on screen; its
// texture coordinates put (0, 0) at the bottom left and (1, 1) at the top right of the view.
TChunkSpec Triangle(const std::string& name, const std::string& material = "",
                    std::vector<TChunkSpec> extra = {}) {
  std::vector<TChunkSpec> faceChildren;
  // Puts face 0 in the material's group; without a material name the mesh has no group at all.
  if (!material.empty()) faceChildren.push_back(MaterialGroupChunk(material, {0}));
  // The long edge from (3, -1) to (-1, 3) passes through (1, 1), so one triangle covers the
  // square. Texture coordinates run from 0 to 2 over a length of 4, which makes them exactly 1 at
  // the view's right and top edges.
  std::vector<TChunkSpec> parts{PointArrayChunk({-1, -1, 0, 3, -1, 0, -1, 3, 0}),
                                TexVertChunk({0, 0, 2, 0, 0, 2}),
                                FaceArrayChunk({{0, 1, 2, 0}}, std::move(faceChildren))};
  for (TChunkSpec& c : extra) parts.push_back(std::move(c));
  return NamedObjectChunk(name, {Chunk(0x4100, std::move(parts))});
}

// A small triangle around the origin.
TChunkSpec Spot(const std::string& name) {
  // Has no texture coordinates and no material group, which the tests use to see what such a mesh
  // does to the state when it comes last.
  return NamedObjectChunk(
      name, {Chunk(0x4100, {PointArrayChunk({-0.1f, -0.1f, 0, 0.1f, -0.1f, 0, 0, 0.1f, 0}),
                            FaceArrayChunk({{0, 1, 2, 0}})})});
}

TChunkSpec Material(const std::string& name, std::vector<TChunkSpec> children = {}) {
  return MaterialChunk(name, std::move(children));
}

// A light at the origin; two of them with names that differ only in case make the DuplicateLights
// file.
TChunkSpec Omni(const std::string& name) {
  return NamedObjectChunk(name, {Chunk(0x4600, TChunkBytes{}.Vec(0, 0, 0))});
}

// The parent is the id of another node, or -1 for a root. Tracks come after the id and the header
// among the node's children.
TChunkSpec MeshNode(const std::string& name, int16_t id, int16_t parent,
                    std::vector<TChunkSpec> tracks = {}) {
  std::vector<TChunkSpec> children{NodeIdChunk(id), NodeHeaderChunk(name, parent)};
  for (TChunkSpec& t : tracks) children.push_back(std::move(t));
  return Chunk(0xB002, std::move(children));
}

// A model file of the given release (1, 2 or 3) holding materials and objects, then nodes.
TChunkSpec ModelFile(uint32_t release, std::vector<TChunkSpec> data,
                     std::vector<TChunkSpec> nodes = {}) {
  // The release is written twice, here at the head of the object data and again in the 0x0002
  // chunk at the top of the file, so that both agree.
  data.insert(data.begin(), Chunk(0x3D3E, TChunkBytes{}.U32(release)));
  std::vector<TChunkSpec> top{Chunk(0x0002, TChunkBytes{}.U32(release)),
                              Chunk(0x3D3D, std::move(data))};
  // Without nodes the 0xB000 chunk is left out altogether instead of being written empty.
  if (!nodes.empty()) top.push_back(Chunk(0xB000, std::move(nodes)));
  return Chunk(0x4D4D, std::move(top));
}

// Red, green, blue and white quarters, beginning with the rows that appear at the bottom. As all
// four differ, a picture that is mirrored, turned over or has its colour channels swapped gives a
// wrong colour at some corner.
TKvtPicture Quadrants() {
  TKvtPicture p{64, 64, 1, {}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool right = x >= 32, top = y >= 32;
      p.Pixels.push_back((!right && !top) || (right && top) ? 255 : 0);
      p.Pixels.push_back(right ? 255 : 0);
      p.Pixels.push_back(top ? 255 : 0);
    }
  return p;
}

// Asks GL about each name from 1 to upTo, so the bound must lie above every list the test may have
// created. It finds lists that no model refers to any more, which ListsOf cannot.
std::set<GLuint> LiveLists(GLuint upTo) {
  std::set<GLuint> live;
  for (GLuint n = 1; n <= upTo; ++n)
    if (glIsList(n)) live.insert(n);
  return live;
}

// Collects the names the model itself holds. The model's own lists are skipped while they are 0
// but the mesh lists are not, so call BuildReversedLists before comparing the set with LiveLists.
std::set<GLuint> ListsOf(const TKVOGL_Model& model) {
  std::set<GLuint> lists;
  for (int32_t list : {model.DisplayList, model.ReversedList, model.EndStateList})
    if (list) lists.insert(static_cast<GLuint>(list));
  for (const TRenderMesh& m : model.Meshes)
    for (int32_t list : {m.ListId, m.ReversedListId}) lists.insert(static_cast<GLuint>(list));
  return lists;
}

// Adds a temporary folder for models and textures and a collector for load reports to the GL
// window. A test usually builds a chunk tree, writes it with Save, reads it with Load, and checks
// the pixels or the GL state after Draw.
class ModelGl : public GlScene {
protected:
  void SetUp() override {
    // The window comes first, since loading a model needs its GL context. A fatal failure in there
    // ends only that function, and the lines below still run.
    GlScene::SetUp();
    reports.clear();
    SetLoadReport(Collect);
    // A global that outlives the test, so TearDown sets it to 0 again.
    FullSizeTextures = 1;
  }
  void TearDown() override {
    // The reporter is taken off before the window closes, so Collect is not left installed for
    // tests that follow.
    SetLoadReport(nullptr);
    FullSizeTextures = 0;
    GlScene::TearDown();
  }

  std::string Save(const std::string& name, const TChunkSpec& root) {
    const std::string path = files.Dir() + name;
    EXPECT_TRUE(SaveChunkFile(path, root));
    return path;
  }
  void Load(TKVOGL_Model& model, const std::string& path, double ambient = -0.9) {
    // Textures are looked up in the folder the models are saved to, and the path has to be in
    // place before the file is loaded.
    model.TexturePath = files.Dir();
    model.LoadFromFile(path, 0, ambient, false);
  }
  // An orthographic (-1, -1)..(1, 1) view with lighting off: unlit faces show the current
  // colour (white) or, with the decal mode, their texture.
  void Draw(const TKVOGL_Model& model) {
    // Sets a perspective projection that is replaced at once; it is called for the state and the
    // cleared frame. With the view below, window pixel (160, 180) of 320 x 240 is the point (0,
    // 0.5).
    PrepareScreenDrawing();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    // The list's own matrix calls must act on the modelview matrix, not on the projection just
    // set.
    glMatrixMode(GL_MODELVIEW);
    glCallList(static_cast<GLuint>(model.DisplayList));
  }

  TTempFolder files;
};

TEST_F(ModelGl, TexturedTriangleShowsItsPictureTheRightWayUp) {
  ASSERT_TRUE(WriteKvtFile(files.Dir() + "quad.kvt", Quadrants()));
  // The material names QUAD.TGA while the file on disk is quad.kvt: the lookup has to ignore case
  // and replace the extension.
  const std::string path = Save(
      "tri.kvm", ModelFile(3, {Material("pic", {Chunk(0xA200, {StringChunk(0xA300, "QUAD.TGA")})}),
                               Triangle("tri", "pic")}));
  TKVOGL_Model model;
  Load(model, path);
  ASSERT_NE(model.DisplayList, 0);
  ASSERT_EQ(model.Meshes.size(), 1u);
  EXPECT_NE(model.Materials[0].TextureId, 0u);
  Draw(model);
  // Pixel (40, 30) has texture coordinates (0.125, 0.125), which is texel (8, 8), well inside the
  // red quarter. The other three points lie as far from their own corners.
  EXPECT_TRUE(ColourNear(Pixel(40, 30), {255, 0, 0}));
  EXPECT_TRUE(ColourNear(Pixel(280, 30), {0, 255, 0}));
  EXPECT_TRUE(ColourNear(Pixel(40, 210), {0, 0, 255}));
  EXPECT_TRUE(ColourNear(Pixel(280, 210), {255, 255, 255}));
  GLint env = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  // Decal mode shows the picture's own colours whatever the current colour is, and the list leaves
  // it set.
  EXPECT_EQ(env, GL_DECAL);
  EXPECT_TRUE(reports.empty());
}

// Shown tells whether a triangle that is counter-clockwise on screen survives culling in a file of
// this release.
struct TFaceCase {
  uint32_t Release;
  bool TwoSided;
  bool Shown;
};

void PrintTo(const TFaceCase& c, std::ostream* os) {
  *os << "release " << c.Release << (c.TwoSided ? ", two-sided" : ", one-sided");
}

class ModelFrontFace : public ModelGl, public ::testing::WithParamInterface<TFaceCase> {};

TEST_P(ModelFrontFace, OlderReleasesFaceClockwise) {
  std::vector<TChunkSpec> matChildren;
  // The two-sided mark is a chunk without data: its presence is what counts.
  if (GetParam().TwoSided) matChildren.push_back(Chunk(0xA081));
  const std::string path =
      Save("tri.kvm", ModelFile(GetParam().Release,
                                {Material("plain", std::move(matChildren)), Triangle("tri")}));
  TKVOGL_Model model;
  Load(model, path);
  Draw(model);
  // Lighting is off, so a drawn face has the current white and a culled one leaves the black of
  // the cleared frame.
  const int shade = GetParam().Shown ? 255 : 0;
  EXPECT_TRUE(ColourNear(Pixel(160, 120), {shade, shade, shade}));
  GLint front = 0;
  glGetIntegerv(GL_FRONT_FACE, &front);
  // With GL_CW as the front, the triangle shows its back in releases 1 and 2, which is why only
  // two-sided ones are expected there.
  EXPECT_EQ(front, GetParam().Release == 3 ? GL_CCW : GL_CW);
}

// Release 3 shows the triangle with or without the two-sided mark, release 1 only with it.
INSTANTIATE_TEST_SUITE_P(Table, ModelFrontFace,
                         ::testing::Values(TFaceCase{1, false, false}, TFaceCase{2, false, false},
                                           TFaceCase{3, false, true}, TFaceCase{1, true, true},
                                           TFaceCase{3, true, true}));

TEST_F(ModelGl, MaterialStateOfTheLastGroup) {
  // Colour bytes are divided by 255: ambient 153 gives 0.6, and diffuse 51, 102, 255 gives 0.2,
  // 0.4, 1. The 50 percent becomes a shininess of 64 on GL's scale of 0 to 128, the 25 percent an
  // alpha of 0.25, and shading 1 is expected as flat.
  TChunkSpec glass =
      Material("glass", {Color24Chunk(0xA010, 153, 153, 153), Color24Chunk(0xA020, 51, 102, 255),
                         PercentChunk(0xA040, 50), PercentChunk(0xA050, 25),
                         Chunk(0xA100, TChunkBytes{}.I16(1))});
  const std::string path = Save(
      "m.kvm",
      ModelFile(3, {Material("stone"), glass, Triangle("a", "stone"), Triangle("b", "glass")}));
  TKVOGL_Model model;
  Load(model, path);
  ASSERT_EQ(model.Materials.Count(), 2);
  // "glass" sorts first; the opaque stone's zero alphas were made 1 when its mesh compiled.
  EXPECT_FLOAT_EQ(model.Materials[1].Diffuse.a, 1);
  EXPECT_FLOAT_EQ(model.Materials[0].Diffuse.a, 0.25f);
  Draw(model);
  GLfloat diffuse[4], ambient[4], shininess = 0;
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
  glGetMaterialfv(GL_BACK, GL_AMBIENT, ambient);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  EXPECT_NEAR(diffuse[0], 0.2, 1e-6);
  EXPECT_NEAR(diffuse[2], 1, 1e-6);
  EXPECT_NEAR(diffuse[3], 0.25, 1e-6);
  // Load passes -0.9 as the ambient argument and it is added to the material's 0.6. GL keeps the
  // negative result without clamping it.
  EXPECT_NEAR(ambient[0], 0.6 - 0.9, 1e-6);
  EXPECT_EQ(shininess, 64);
  // Starts at 1, so a query that wrote nothing would fail the check. Asked for GL_TEXTURE_2D,
  // glGetIntegerv tells whether texturing is enabled.
  GLint texture = 1, shade = 0;
  glGetIntegerv(GL_TEXTURE_2D, &texture);
  EXPECT_EQ(texture, GL_FALSE);
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  EXPECT_EQ(shade, GL_FLAT);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

// Two coplanar triangles of different pictures tie at every pixel: the reversed list under a
// strict depth test keeps the winner of the plain list under LEQUAL, and its end state list
// leaves the state the plain list leaves.
TEST_F(ModelGl, ReversedListUnderALessTestDrawsWhatThePlainListDraws) {
  ASSERT_TRUE(WriteKvtFile(files.Dir() + "quad.kvt", Quadrants()));
  const std::string path = Save(
      "tie.kvm", ModelFile(3, {Material("pic", {Chunk(0xA200, {StringChunk(0xA300, "quad.tga")})}),
                               Material("stone"), Triangle("a", "stone"), Triangle("b", "pic")}));
  TKVOGL_Model model;
  Load(model, path);
  EXPECT_EQ(model.ReversedList, 0); // until asked for
  model.BuildReversedLists();
  ASSERT_NE(model.ReversedList, 0);
  ASSERT_NE(model.EndStateList, 0);
  struct TSeen {
    std::vector<std::array<int, 4>> Pixels;
    GLint Texture, Shade, Front;
    GLboolean Textured, Culled;
  };
  // Draws the given lists from the same start each time and notes four pixels and the state left
  // behind. Draw has already run the plain list, so the frame and depth are cleared and the
  // texture unbound before the lists under test are called.
  const auto drawn = [&](GLenum depthFunc, std::initializer_list<int32_t> lists) {
    Draw(model);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(depthFunc);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int32_t list : lists) glCallList(static_cast<GLuint>(list));
    TSeen seen{};
    for (const auto& [x, y] : {std::pair{40, 30}, {280, 30}, {40, 210}, {280, 210}})
      seen.Pixels.push_back(Pixel(x, y));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &seen.Texture);
    glGetIntegerv(GL_SHADE_MODEL, &seen.Shade);
    glGetIntegerv(GL_FRONT_FACE, &seen.Front);
    seen.Textured = glIsEnabled(GL_TEXTURE_2D);
    seen.Culled = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    return seen;
  };
  // Under LEQUAL an equal depth passes, so the later triangle "b" covers "a". In reverse order "b"
  // comes first, and LESS then turns "a" away at the same depth.
  const TSeen plain = drawn(GL_LEQUAL, {model.DisplayList});
  const TSeen reversed = drawn(GL_LESS, {model.ReversedList, model.EndStateList});
  EXPECT_TRUE(ColourNear(plain.Pixels[0], {255, 0, 0})); // "b" drawn last wins the tie
  EXPECT_EQ(reversed.Pixels, plain.Pixels);
  EXPECT_EQ(reversed.Texture, plain.Texture);
  // Without this, two runs that both bound no texture would count as equal.
  EXPECT_NE(plain.Texture, 0);
  EXPECT_EQ(reversed.Shade, plain.Shade);
  EXPECT_EQ(reversed.Front, plain.Front);
  EXPECT_EQ(reversed.Textured, plain.Textured);
  EXPECT_EQ(reversed.Culled, plain.Culled);
  // The reversed list alone ends on the first mesh's material: the end state list is needed.
  EXPECT_FALSE(drawn(GL_LESS, {model.ReversedList}).Textured);
}

// The end state, set at once or through its list, is what the model list leaves, without
// drawing: the last group's material and the texture the last textured group bound; the current
// normal and texture coordinates stay as they were, as the model list leaves them.
TEST_F(ModelGl, EndStateIsTheStateTheModelListLeaves) {
  ASSERT_TRUE(WriteKvtFile(files.Dir() + "quad.kvt", Quadrants()));
  const TChunkSpec pic = Material("pic", {Chunk(0xA200, {StringChunk(0xA300, "quad.tga")})});
  const TChunkSpec glass = Material("glass", {Color24Chunk(0xA020, 51, 102, 255)});
  struct TCase {
    const char* Name;
    std::vector<TChunkSpec> Data;
  };
  // The cases differ in the last mesh: a textured group, a group without a picture after a
  // textured one, and a mesh with neither group nor texture coordinates.
  const TCase cases[] = {
      {"textured last", {pic, glass, Triangle("a", "glass"), Triangle("b", "pic")}},
      {"plain last", {pic, glass, Triangle("a", "pic"), Triangle("b", "glass")}},
      {"no coordinates last", {pic, Triangle("a", "pic"), Spot("b")}},
  };
  for (const TCase& c : cases) {
    const std::string path = Save("end.kvm", ModelFile(3, c.Data));
    TKVOGL_Model model;
    Load(model, path);
    model.BuildReversedLists();
    ASSERT_NE(model.EndStateList, 0) << c.Name;
    // Runs one way of reaching the end state and returns what GL then holds. The values set before
    // leave() differ from what the model is expected to set, so a way that forgets one of them
    // leaves a visible difference.
    const auto left = [&](auto leave) {
      Draw(model);
      glBindTexture(GL_TEXTURE_2D, 0);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
      glFrontFace(GL_CCW);
      glColor4f(0.25f, 0.5f, 0.75f, 1);
      glNormal3f(0.5f, 0.25f, 0.125f);
      glTexCoord2f(0.75f, 0.125f);
      leave();
      return DrawStateNow();
    };
    const auto call = [](int32_t list) { return [=] { glCallList(static_cast<GLuint>(list)); }; };
    const TDrawState drawn = left(call(model.DisplayList));
    // Holds for the cases with a plain last mesh too: the texture bound earlier stays bound when
    // texturing is switched off.
    EXPECT_NE(drawn.Texture, 0) << c.Name;
    // Both ways are measured against the plain list, first the direct call and then the compiled
    // list.
    EXPECT_TRUE(left([&] { model.LeaveEndState(); }) == drawn) << c.Name;
    EXPECT_TRUE(left(call(model.EndStateList)) == drawn) << c.Name;
  }
}

TEST_F(ModelGl, ChildNodeIsDrawnWhereItsKeysPlaceIt) {
  std::vector<TChunkSpec> nodes{
      MeshNode("base", 0, -1, {TrackChunk(0xB020, {VectorKey(0, -0.5f, 0, 0)})}),
      MeshNode("dot", 1, 0, {TrackChunk(0xB020, {VectorKey(0, 0.5f, 0.5f, 0)})})};
  // The objects stand in the file with the child before its parent, the opposite order to the
  // nodes, so placement has to follow names and ids, not positions in the file.
  const std::string path = Save("n.kvm", ModelFile(3, {Spot("dot"), Spot("base")}, nodes));
  TKVOGL_Model model;
  Load(model, path);
  Draw(model);
  // "dot" gets its own key and its parent's: (0, 0.5); the root "base" stays at the origin.
  EXPECT_TRUE(ColourNear(Pixel(160, 180), {255, 255, 255}));
  // The model's box holds both where they are drawn.
  ASSERT_FALSE(model.Bounds.Empty);
  // Each spot reaches 0.1 from its place: "base" at the origin gives the low corner, and "dot" at
  // (0, 0.5) raises the top to 0.6.
  const std::array<double, 3> low{-0.1, -0.1, 0}, high{0.1, 0.6, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(model.Bounds.Low[k], low[k], 1e-6) << k;
    EXPECT_NEAR(model.Bounds.High[k], high[k], 1e-6) << k;
  }
  EXPECT_TRUE(ColourNear(Pixel(160, 120), {255, 255, 255}));
  // Pixel (240, 180) is the point (0.5, 0.5), where "dot" would be by its own key alone, and (80,
  // 120) is (-0.5, 0), where the key of "base" would put it. Both must stay black.
  EXPECT_TRUE(ColourNear(Pixel(240, 180), {0, 0, 0}));
  EXPECT_TRUE(ColourNear(Pixel(80, 120), {0, 0, 0}));
  // The last mesh compiled had no texture coordinates: their array is left off.
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  // Elements 12 and 13 are the x and y translation; zero means that placing the nodes left no
  // offset behind for the next drawing.
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 0);
  EXPECT_EQ(m[13], 0);
}

TEST_F(ModelGl, LoadingAgainReleasesThePreviousLists) {
  ASSERT_TRUE(WriteKvtFile(files.Dir() + "quad.kvt", Quadrants()));
  const std::string path = Save(
      "tri.kvm", ModelFile(3, {Material("pic", {Chunk(0xA200, {StringChunk(0xA300, "quad.tga")})}),
                               Triangle("a", "pic"), Triangle("b", "pic")}));
  TKVOGL_Model model;
  Load(model, path);
  // The reversed lists must exist before the count, since three of the model's lists and meshes'
  // names come only from this call.
  model.BuildReversedLists();
  const std::set<GLuint> first = ListsOf(model);
  ASSERT_EQ(first.size(),
            7u); // two meshes plain and reversed, the model plain and reversed, its end state
  const uint32_t texture = model.Materials[0].TextureId;
  Load(model, path);
  model.BuildReversedLists();
  const std::set<GLuint> second = ListsOf(model);
  ASSERT_EQ(second.size(), 7u);
  // Names may be handed out again, but only the new build's lists are alive.
  EXPECT_EQ(LiveLists(*first.rbegin() + *second.rbegin() + 8), second);
  EXPECT_EQ(model.Materials[0].TextureId, texture);
  int used = 0;
  // The sum stays 1 after two loads with two meshes each: the picture is held once and not again
  // for the reload.
  for (const TTextureCacheSlot& slot : TextureCache.Slots) used += slot.Used;
  EXPECT_EQ(used, 1);
}

TEST_F(ModelGl, MissingFileChangesNothing) {
  const std::string path = Save("tri.kvm", ModelFile(3, {Triangle("tri")}));
  TKVOGL_Model model;
  // A fresh model stays empty; the second attempt below shows that a loaded model keeps its list
  // alive as well.
  Load(model, files.Dir() + "none.kvm");
  EXPECT_EQ(model.DisplayList, 0);
  Load(model, path);
  const int32_t list = model.DisplayList;
  Load(model, files.Dir() + "none.kvm");
  EXPECT_EQ(model.DisplayList, list);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(list)));
  // A file that does not exist is passed over in silence, unlike a folder or a damaged file, which
  // are reported.
  EXPECT_TRUE(reports.empty());
}

TEST_F(ModelGl, FileWithoutMeshesOrWithTinyOnes) {
  TKVOGL_Model empty;
  // With no mesh in the file there is nothing to draw, and the material that was read is not kept
  // either.
  Load(empty, Save("e.kvm", ModelFile(3, {Material("m")})));
  EXPECT_EQ(empty.DisplayList, 0);
  EXPECT_EQ(empty.Materials.Count(), 0);

  // Two points and no faces: the mesh is dropped, but unlike the file above this one still yields
  // a model list, which draws nothing, and a "Default" material.
  TChunkSpec tiny = NamedObjectChunk("t", {Chunk(0x4100, {PointArrayChunk({0, 0, 0, 1, 1, 1})})});
  TKVOGL_Model model;
  Load(model, Save("t.kvm", ModelFile(3, {tiny})));
  EXPECT_NE(model.DisplayList, 0);
  EXPECT_TRUE(model.Meshes.empty());
  ASSERT_EQ(model.Materials.Count(), 1);
  EXPECT_EQ(model.Materials.Name(0), "Default");
  Draw(model);
  EXPECT_TRUE(ColourNear(Pixel(160, 120), {0, 0, 0}));
}

using named_case::PrintTo;

// One damaged file and the single message it must produce.
struct TBadFileCase {
  const char* Name;
  std::vector<TChunkSpec> Data;
  size_t Truncate; // bytes kept, 0 for all
  const char* Message;
};

class ModelBadFile : public ModelGl, public ::testing::WithParamInterface<TBadFileCase> {};

// Loads a good model first, so that the failing load has old lists to release as well as those of
// its own unfinished build.
TEST_P(ModelBadFile, FailedRebuildLeavesAnEmptyModelAndReportsOnce) {
  const std::string good = Save("good.kvm", ModelFile(3, {Triangle("a"), Triangle("b")}));
  std::vector<uint8_t> bytes = WriteChunks(ModelFile(3, GetParam().Data));
  // Cuts the finished bytes, so the chunk lengths still promise more data than the file has.
  if (GetParam().Truncate) bytes.resize(GetParam().Truncate);
  const std::string bad = files.Dir() + "bad.kvm";
  {
    FILE* f = std::fopen(bad.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  TKVOGL_Model model;
  Load(model, good);
  // Only the highest name is used: the search below goes eight past it, to reach lists that the
  // failed build may have made under new names.
  const std::set<GLuint> before = ListsOf(model);
  Load(model, bad);
  EXPECT_EQ(model.DisplayList, 0);
  EXPECT_TRUE(model.Meshes.empty());
  EXPECT_EQ(model.Materials.Count(), 0);
  EXPECT_EQ(model.Lights.Count(), 0);
  EXPECT_TRUE(LiveLists(*before.rbegin() + 8).empty());
  // Exactly one message: the good load before added none, and the failure is not reported a second
  // time.
  EXPECT_EQ(reports, (std::vector<std::string>{GetParam().Message}));
  // The next model loads as usual.
  TKVOGL_Model next;
  Load(next, good);
  EXPECT_NE(next.DisplayList, 0);
  EXPECT_EQ(reports.size(), 1u);
}

// Random bytes open as a tree of one unknown chunk: the model is left empty and the file named.
// A folder in a model's place changes nothing and is named too.
TEST_F(ModelGl, RandomBytesOrAFolderAreNamed) {
  const std::string good = Save("good.kvm", ModelFile(3, {Triangle("a")}));
  const std::string random = files.Dir() + "random.kvm";
  {
    std::vector<uint8_t> bytes(4096);
    uint32_t x = 11;
    // A fixed seed and wrapping 32-bit arithmetic give the same bytes on every run; bits 16 to 23
    // of each step are used.
    for (uint8_t& b : bytes) b = uint8_t((x = x * 1103515245 + 12345) >> 16);
    FILE* f = std::fopen(random.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  const std::string folder = files.Dir() + "folder.kvm";
  std::filesystem::create_directory(folder);

  TKVOGL_Model model;
  Load(model, good);
  Load(model, random);
  EXPECT_EQ(model.DisplayList, 0);
  EXPECT_TRUE(model.Meshes.empty());
  // The random file has emptied the model, so it is filled again to show that the folder, in
  // contrast, leaves it loaded.
  Load(model, good);
  Load(model, folder);
  EXPECT_NE(model.DisplayList, 0);
  EXPECT_EQ(reports, (std::vector<std::string>{"it is no 3D Studio file", "it is not a file"}));
}

// The heroes share one ball file: a broken one is named once, with the reader's message.
TEST_F(ModelGl, BrokenFileLoadedByManyModelsIsReportedOnceByName) {
  std::vector<uint8_t> bytes = WriteChunks(ModelFile(3, {Triangle("a"), Triangle("b")}));
  bytes.resize(60);
  const std::string ball = files.Dir() + "Ball.kvm";
  {
    FILE* f = std::fopen(ball.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::vector<std::pair<std::string, std::string>> seen;
  // The reporter is passed as a lambda without captures, which can reach a static variable but not
  // the local list; hence the pointer, set before the reporter is installed.
  static std::vector<std::pair<std::string, std::string>>* log = nullptr;
  log = &seen;
  // Takes the place of the fixture's Collect, because this test needs the file name too.
  SetLoadReport([](const std::string& file, const std::string& message) {
    log->push_back({file, message});
  });
  TKVOGL_Model balls[7];
  for (TKVOGL_Model& model : balls) Load(model, ball);
  // Seven models fail on the same file, and the one entry must carry the path exactly as it was
  // passed to Load.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{ball, "Stream read error"}}));
  EXPECT_EQ(LoadFailureText(ball, "Stream read error"),
            "Cannot load \"" + ball + "\": Stream read error");
}

// "Wood" and "WOOD", like "Lamp" and "lamp", count as duplicates because names are compared
// without regard to case. The third file is whole until it is cut to 60 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelBadFile,
    ::testing::Values(
        TBadFileCase{"DuplicateMaterials",
                     {Material("Wood"), Material("WOOD"), Triangle("a")},
                     0,
                     "String list does not allow duplicates"},
        TBadFileCase{"DuplicateLights",
                     {Triangle("a"), Omni("Lamp"), Omni("lamp")},
                     0,
                     "String list does not allow duplicates"},
        TBadFileCase{"TruncatedFile", {Triangle("a"), Triangle("b")}, 60, "Stream read error"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
