// Every generated texture reads back through the engine's ".kvt" decoder, at full and at half
// width, and the pictures that the game draws in a fixed layout have that layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/kvt_reader.h"
#include "gdata_support.h"

namespace {

std::vector<std::filesystem::path> TextureFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e :
       std::filesystem::recursive_directory_iterator(GdataRoot() + "gdata/textures"))
    if (e.is_regular_file() && e.path().extension() == ".kvt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(GdataTextures, EveryTextureDecodesAtBothWidths) {
  SKIP_WITHOUT_SAMPLE_DATA();
  auto files = TextureFiles();
  ASSERT_GT(files.size(), 100u);
  for (const auto& path : files) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path.string(), bytes)) << path;
    for (bool half : {false, true}) {
      TKvtImage image;
      EXPECT_EQ(DecodeKvt(bytes.data(), bytes.size(), half, image), TKvtResult::Ok) << path;
      EXPECT_GT(image.Width, 0) << path;
    }
  }
}

TEST(GdataTextures, FontSheetsAndBonusSheetsHaveTheirGrids) {
  SKIP_WITHOUT_SAMPLE_DATA();
  struct TSheet {
    const char* Name;
    int Columns, Rows;
  };
  // Fonts: 16 x 16 glyph cells; bonus sheets: 4 columns of 8 frames, square frames.
  for (TSheet s : {TSheet{"int\\font1.kvt", 16, 16},
                   {"int\\font2.kvt", 16, 16},
                   {"int\\fontr.kvt", 16, 16},
                   {"int\\y.kvt", 4, 8},
                   {"int\\t.kvt", 4, 8},
                   {"int\\s.kvt", 4, 8}}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(GamePath(std::string("gdata\\textures\\") + s.Name), bytes))
        << s.Name;
    TKvtImage image;
    ASSERT_EQ(DecodeKvt(bytes.data(), bytes.size(), false, image), TKvtResult::Ok) << s.Name;
    EXPECT_EQ(image.Width % s.Columns, 0) << s.Name;
    EXPECT_EQ(image.Height % s.Rows, 0) << s.Name;
    EXPECT_EQ(image.Width / s.Columns, image.Height / s.Rows) << s.Name;
  }
}

// The sum of a cell's first channel, for a picture decoded at full width.
long CellSum(const TKvtImage& img, int x0, int y0, int w, int h) {
  long sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      sum += img.Pixels[(size_t(y) * img.Width + x) * img.Components];
  return sum;
}

// 'A' (code 65) sits in column 4 and, counted from the bottom file row, cell row 14; the space
// (32) is empty; the frames of a bonus sheet differ from each other.
TEST(GdataTextures, GlyphsAndFramesWhereTheDrawingReadsThem) {
  SKIP_WITHOUT_SAMPLE_DATA();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(GamePath("gdata\\textures\\int\\font2.kvt"), bytes));
  TKvtImage font;
  ASSERT_EQ(DecodeKvt(bytes.data(), bytes.size(), false, font), TKvtResult::Ok);
  int cell = font.Width / 16;
  EXPECT_GT(CellSum(font, 4 * cell, (15 - 1) * cell, cell, cell), 0);
  EXPECT_EQ(CellSum(font, 2 * cell, (15 - 0) * cell, cell, cell), 0);

  ASSERT_TRUE(ReadWholeFile(GamePath("gdata\\textures\\int\\t.kvt"), bytes));
  TKvtImage sheet;
  ASSERT_EQ(DecodeKvt(bytes.data(), bytes.size(), false, sheet), TKvtResult::Ok);
  int fw = sheet.Width / 4, fh = sheet.Height / 8;
  std::set<std::vector<uint8_t>> frames;
  for (int f = 0; f < 32; ++f) {
    std::vector<uint8_t> pixels;
    int x0 = (f / 8) * fw, y0 = (7 - f % 8) * fh;
    for (int y = y0; y < y0 + fh; ++y)
      for (int x = x0; x < x0 + fw; ++x)
        pixels.push_back(sheet.Pixels[(size_t(y) * sheet.Width + x) * sheet.Components]);
    frames.insert(pixels);
  }
  EXPECT_EQ(frames.size(), 32u);
}

TKvtImage ReadPicture(const std::string& name) {
  std::vector<uint8_t> bytes;
  TKvtImage image;
  if (ReadWholeFile(GamePath("gdata\\textures\\" + name), bytes))
    DecodeKvt(bytes.data(), bytes.size(), false, image);
  return image;
}

// Frame f of a bonus sheet as the bonus drawing reads it: column f / 8, and row f % 8 counted
// down from the top of the texture's second coordinate (the last file rows).
std::vector<int> BonusFrame(const TKvtImage& sheet, int f) {
  int fw = sheet.Width / 4, fh = sheet.Height / 8;
  int x0 = (f / 8) * fw, y0 = (7 - f % 8) * fh;
  std::vector<int> pixels;
  for (int y = y0; y < y0 + fh; ++y)
    for (int x = x0; x < x0 + fw; ++x)
      pixels.push_back(sheet.Pixels[(size_t(y) * sheet.Width + x) * sheet.Components]);
  return pixels;
}

long FrameDistance(const std::vector<int>& a, const std::vector<int>& b) {
  long d = 0;
  for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
  return d;
}

// Each sheet is one smooth cycle in the order the drawing plays it: no step from one frame to
// the next (the last back to the first included) jumps much further than the typical step.
TEST(GdataTextures, BonusFramesPlayAsOneSmoothCycle) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const char* name : {"int\\y.kvt", "int\\t.kvt", "int\\s.kvt"}) {
    TKvtImage sheet = ReadPicture(name);
    ASSERT_GT(sheet.Width, 0) << name;
    std::vector<long> steps;
    for (int f = 0; f < 32; ++f)
      steps.push_back(FrameDistance(BonusFrame(sheet, f), BonusFrame(sheet, (f + 1) % 32)));
    std::vector<long> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    long typical = sorted[16];
    EXPECT_GT(typical, 0) << name;
    for (int f = 0; f < 32; ++f)
      EXPECT_LE(steps[f], typical * 3 / 2) << name << " frame " << f << " to the next";
  }
}

// The pictures keep the shape of the box they are drawn into (virtual 800 x 600 rectangles; the
// full-screen pictures at the default 4 : 3 display), so words are not squashed.
TEST(GdataTextures, PicturesHaveTheShapeOfTheirBoxes) {
  SKIP_WITHOUT_SAMPLE_DATA();
  struct TBox {
    std::string Name;
    double Width, Height;
  };
  std::vector<TBox> boxes = {
      {"int\\Logo.kvt", 4, 3},
      {"int\\Loading.kvt", 4, 3},
      {"int\\end.kvt", 4, 3},
      {"int\\end2.kvt", 4, 3},
      {"int\\thend.kvt", 600, 1200},
      {"Brisk.kvt", 400, 300},
      {"int\\Gameover.kvt", 512, 128},
      {"int\\Selecthero.kvt", 400, 100},
      {"int\\Difficulty.kvt", 400, 100},
      {"int\\Newgame.kvt", 200, 50},
      {"int\\Continue.kvt", 200, 50},
      {"int\\Topscores.kvt", 200, 50},
      {"int\\Credits.kvt", 200, 50},
      {"int\\Exit.kvt", 200, 50},
      {"int\\Startgame.kvt", 200, 50},
      {"int\\Easy.kvt", 200, 50},
      {"int\\Normal.kvt", 200, 50},
      {"int\\Hard.kvt", 200, 50},
      {"int\\Arrow.kvt", 50, 50},
      {"int\\Cursor.kvt", 32, 32},
  };
  for (int n = 1; n <= 7; ++n) {
    boxes.push_back({"int\\c" + std::to_string(n) + ".kvt", 512, 128});
    boxes.push_back({"int\\lhead" + std::to_string(n) + ".kvt", 220, 220});
  }
  for (const TBox& box : boxes) {
    TKvtImage image = ReadPicture(box.Name);
    ASSERT_GT(image.Height, 0) << box.Name;
    double ratio = (double(image.Width) / image.Height) / (box.Width / box.Height);
    EXPECT_NEAR(ratio, 1.0, 0.15) << box.Name << " " << image.Width << " x " << image.Height;
  }
}

// The count of a picture's opaque texels in columns x0 .. x1 - 1.
int OpaqueIn(const TKvtImage& img, int x0, int x1) {
  int n = 0;
  for (int y = 0; y < img.Height; ++y)
    for (int x = x0; x < x1; ++x) n += img.Pixels[(size_t(y) * img.Width + x) * 4 + 3] > 128;
  return n;
}

// The hero screen draws the arrow as it is for going left and mirrored for going right, so its
// point is on the left; the closing scroll passes over the last picture, so its ground is clear.
TEST(GdataTextures, ArrowPointsLeftAndTheClosingScrollIsClear) {
  SKIP_WITHOUT_SAMPLE_DATA();
  TKvtImage arrow = ReadPicture("int\\Arrow.kvt");
  ASSERT_EQ(arrow.Components, 4);
  int quarter = arrow.Width / 4;
  EXPECT_LT(OpaqueIn(arrow, 0, quarter) * 2,
            OpaqueIn(arrow, arrow.Width - 2 * quarter, arrow.Width - quarter));

  TKvtImage scroll = ReadPicture("int\\thend.kvt");
  ASSERT_EQ(scroll.Components, 4);
  int opaque = OpaqueIn(scroll, 0, scroll.Width);
  EXPECT_GT(opaque, 0);
  EXPECT_LT(opaque, scroll.Width * scroll.Height / 4);
}

} // namespace
