/*
 * Checks texture loading against a real GL context by writing small .kvt files, loading them, and
 * reading the result back from the texture or from the drawn window. The fixture adds a temporary
 * folder to the GL scene and switches FullSizeTextures on, so that read-back pixels can be
 * compared one for one. The tests rely on a load leaving its texture bound, since the read-back
 * asks for the bound texture. Broken files go through a report callback that fills a shared list.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>
#include <vector>

#include "engine/load_report.h"
#include "engine/texture_cache.h"
#include "engine/texture_files.h"
#include "gl_scene_fixture.h"
#include "temp_folder.h"
#include "tools/writers/kvt_writer.h"

namespace {

// Shared with Collect, which has no other place to put its messages; a test that reads it must
// clear it first.
std::vector<std::string> reports;

void Collect(const std::string& file, const std::string& message) {
  reports.push_back(file + ": " + message);
}

// A 64 x 64 RGB picture by quadrant: red at the first pixels (bottom left), green to their
// right, blue above, white top right.
TKvtPicture Quadrants() {
  // The third field is the pixel type: 1 goes with three bytes a pixel and 2 with one, as the
  // pictures in these tests show.
  TKvtPicture p{64, 64, 1, {}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool right = x >= 32, top = y >= 32;
      // Red is set bottom left and top right, green on the right half, blue on the top half. Top
      // right gets all three and so turns white.
      const uint8_t r = (!right && !top) || (right && top) ? 255 : 0;
      const uint8_t g = right ? 255 : 0;
      const uint8_t b = top ? 255 : 0;
      p.Pixels.insert(p.Pixels.end(), {r, g, b});
    }
  return p;
}

// Reads level 0 of the bound texture. The 0xAB fill shows up wherever GL wrote nothing, and the
// pack alignment of 1 keeps rows free of padding, so the caller can give width * height * channels
// as the size.
std::vector<uint8_t> TexImage(GLenum format, size_t bytes) {
  std::vector<uint8_t> pixels(bytes, 0xAB);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

class TextureGl : public GlScene {
protected:
  // The base class comes first here and last in TearDown, so the flag is changed only while the
  // scene is set up. It is put back to 0 because it is a global that other tests see.
  void SetUp() override {
    GlScene::SetUp();
    FullSizeTextures = 1;
  }
  void TearDown() override {
    FullSizeTextures = 0;
    GlScene::TearDown();
  }
  std::string Write(const std::string& name, const TKvtPicture& p) {
    const std::string path = files.Dir() + name;
    EXPECT_TRUE(WriteKvtFile(path, p));
    return path;
  }
  // Writes the bytes as they are, so a test can make headers and lengths that the picture writer
  // would not produce.
  std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = files.Dir() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  TTempFolder files;
};

// Only the parameter interface is added, because TestWithParam would bring in a second
// testing::Test base beside the one from the scene fixture.
class TextureOrientation : public TextureGl, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(TextureOrientation, FirstPixelsShowAtTheBottomLeftOfAScreenQuad) {
  // Replaces the value that SetUp chose; the picture must land the same way up with either
  // setting.
  FullSizeTextures = GetParam();
  uint32_t id = 0;
  ASSERT_TRUE(LoadTexture(Write("quad.kvt", Quadrants()), id, GL_LINEAR_MIPMAP_NEAREST));
  ASSERT_NE(id, 0u);
  PrepareScreenDrawing();
  glBindTexture(GL_TEXTURE_2D, id);
  scene.DrawQuadPercent(0, 0, 100, 100);
  // One point well inside each quadrant of the 320 x 240 window, with y counted from the bottom,
  // so filtering along the seams cannot disturb the colours.
  EXPECT_TRUE(ColourNear(Pixel(40, 30), {255, 0, 0}));
  EXPECT_TRUE(ColourNear(Pixel(280, 30), {0, 255, 0}));
  EXPECT_TRUE(ColourNear(Pixel(40, 210), {0, 0, 255}));
  EXPECT_TRUE(ColourNear(Pixel(280, 210), {255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(FullAndHalfWidth, TextureOrientation, ::testing::Values(1, 0));

TEST_F(TextureGl, UploadsRowsPackedWhateverTheirLength) {
  // Rows of 2 and 6 bytes: a 4-byte unpack alignment would shift the second row.
  uint32_t id = 0;
  ASSERT_TRUE(LoadTexture(Write("l.kvt", {2, 2, 2, {10, 20, 30, 40}}), id, GL_LINEAR));
  EXPECT_EQ(TexImage(GL_LUMINANCE, 4), (std::vector<uint8_t>{10, 20, 30, 40}));
  const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_TRUE(LoadTexture(Write("rgb.kvt", {2, 2, 1, rgb}), id, GL_LINEAR));
  EXPECT_EQ(TexImage(GL_RGB, 12), rgb);
  // 4 is GL's initial value. The loader needs another one for packed rows and has to restore it,
  // or later uploads elsewhere would read their rows wrongly.
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 4);
}

// None of these is GL's default minifying filter (GL_NEAREST_MIPMAP_LINEAR), so each must have
// been set; the magnifying filter is GL_LINEAR for every texture.
TEST_F(TextureGl, SetsBothFilters) {
  for (GLint filter : {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                       GL_LINEAR_MIPMAP_LINEAR}) {
    uint32_t id = 0;
    ASSERT_TRUE(LoadTexture(Write("f.kvt", {1, 1, 2, {9}}), id, filter));
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, filter);
    EXPECT_EQ(magFilter, GL_LINEAR);
  }
}

TEST_F(TextureGl, BadFilesLeaveTheIdAndMakeNoTextureName) {
  // A file starts with two 16-bit sizes, low byte first, and a type byte. "short" claims 2 x 2
  // pixels but has 3 bytes for them, "huge" claims 65535 x 65535 with 4, and "empty" has a size of
  // 0.
  const std::vector<std::string> bad = {
      files.Dir() + "missing.kvt",
      WriteBytes("type7.kvt", {1, 0, 1, 0, 7, 1, 2, 3, 4}),
      WriteBytes("short.kvt", {2, 0, 2, 0, 3, 1, 2, 3}),
      WriteBytes("huge.kvt", {0xFF, 0xFF, 0xFF, 0xFF, 3, 1, 2, 3, 4}),
      WriteBytes("empty.kvt", {0, 0, 5, 0, 1}),
      files.Dir() + "folder.kvt",
  };
  // A folder with the name of a texture: the path exists, yet nothing can be read from it.
  std::filesystem::create_directory(bad.back());
  reports.clear();
  SetLoadReport(Collect);
  // A name that a failed load had made and left behind would fall between these two, and after
  // would then exceed before by more than 1.
  GLuint before = 0, after = 0;
  glGenTextures(1, &before);
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& file : bad) {
      // 77 is a value that no load here sets, so it shows whether the id was left untouched.
      uint32_t id = 77;
      EXPECT_FALSE(LoadTexture(file, id, GL_LINEAR)) << file;
      EXPECT_EQ(id, 77u) << file;
    }
  glGenTextures(1, &after);
  EXPECT_EQ(after, before + 1);
  // Broken files are named once each, however often they are loaded; a missing file and an
  // empty picture are no broken files.
  EXPECT_EQ(reports, (std::vector<std::string>{
                         bad[1] + ": unknown pixel type", bad[2] + ": the file is cut short",
                         bad[3] + ": the file is cut short", bad[5] + ": it is not a file"}));
  // The hook is global, so it is taken out again before other tests load files.
  SetLoadReport(nullptr);
}

TEST_F(TextureGl, BlankTexturesAreBlackAndReplaceTheirPredecessor) {
  uint32_t id = 0;
  ASSERT_TRUE(CreateBlankTexture(16, 8, id));
  const uint32_t first = id;
  ASSERT_NE(first, 0u);
  EXPECT_EQ(TexImage(GL_RGB, 16 * 8 * 3), std::vector<uint8_t>(16 * 8 * 3, 0));
  // The id passed in still names the first texture, which the call must free before it stores the
  // new one.
  ASSERT_TRUE(CreateBlankTexture(16, 8, id));
  EXPECT_NE(id, 0u);
  // GL may hand the freed name out again, and then first is a valid texture once more. Only an old
  // name that differs from the new one must be gone.
  EXPECT_FALSE(glIsTexture(first) && first != id);
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, 16);
  GLint minFilter = 0, magFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
  EXPECT_EQ(magFilter, GL_LINEAR);
}

TEST_F(TextureGl, MaterialTexturesLoadOnceThroughTheCache) {
  const std::string folder = files.Dir() + "units/";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(WriteKvtFile(folder + "Wood.kvt", {1, 1, 2, {200}}));
  struct Material {
    std::string TextureName;
    uint32_t TextureId = 0;
  };
  std::vector<Material> first = {{"wood.bmp"}, {""}}, second = {{"WOOD.BMP"}};
  // This goes through the global TextureCache and the real loader. The slot checks below need the
  // cache to be empty when the test starts.
  LoadMaterialTextures(folder, first);
  LoadMaterialTextures(folder, second);
  EXPECT_NE(first[0].TextureId, 0u);
  EXPECT_EQ(first[1].TextureId, 0u);
  EXPECT_EQ(second[0].TextureId, first[0].TextureId);
  // Both spellings of wood share slot 0, and the empty name takes no slot.
  EXPECT_TRUE(TextureCache.Slots[0].Used);
  EXPECT_FALSE(TextureCache.Slots[1].Used);
}

// A 256 x 256 sheet whose 16 x 16-texel cell of code c has its own colour.
TKvtPicture ColouredFontSheet() {
  TKvtPicture p{256, 256, 1, std::vector<uint8_t>(256 * 256 * 3, 0)};
  for (int code = 0; code < 256; ++code) {
    int x0 = 0, y0 = 0;
    FontSheetCellOrigin(static_cast<uint8_t>(code), 16, 16, x0, y0);
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = x0; x < x0 + 16; ++x) {
        uint8_t* px = &p.Pixels[(size_t(y) * 256 + x) * 3];
        // Red encodes the sheet column and green the cell from the top, each as 16 * n + 8. The
        // largest is 15 * 16 + 8 = 248, so it fits a byte. Code 65 gives red 72 and green 24.
        px[0] = static_cast<uint8_t>(code / 16 * 16 + 8);
        px[1] = static_cast<uint8_t>(code % 16 * 16 + 8);
        px[2] = 100;
      }
  }
  return p;
}

TEST_F(TextureGl, GlyphsLandWhereTheTextSaysWithTheirOwnCells) {
  uint32_t font = 0;
  ASSERT_TRUE(LoadTexture(Write("font.kvt", ColouredFontSheet()), font, GL_LINEAR));
  PrepareScreenDrawing();
  glBindTexture(GL_TEXTURE_2D, font);
  // Characters 32 pixels wide, 8 apart, 40..72 from the top of a 240-pixel window.
  scene.DrawText({20, 40, 52, 72}, "A\xC8", 8);
  // Screen rows count from the top but Pixel counts from the bottom: 56, the middle of 40..72,
  // becomes 240 - 1 - 56 = 183. The first glyph covers x 20..52 with its middle at 36. The second
  // starts at 52 + 8 = 60 with its middle at 76, and 56 lies in the gap.
  const int row = kHeight - 1 - 56;
  EXPECT_TRUE(ColourNear(Pixel(36, row), {4 * 16 + 8, 1 * 16 + 8, 100}));  // 'A' = 65
  EXPECT_TRUE(ColourNear(Pixel(76, row), {12 * 16 + 8, 8 * 16 + 8, 100})); // 200
  EXPECT_TRUE(ColourNear(Pixel(56, row), {0, 0, 0}));                      // the gap
  EXPECT_TRUE(ColourNear(Pixel(36, kHeight - 1 - 36), {0, 0, 0}));         // above
  EXPECT_TRUE(ColourNear(Pixel(36, kHeight - 1 - 76), {0, 0, 0}));         // below
}

} // namespace
