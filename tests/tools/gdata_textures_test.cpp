// Every generated texture reads back through the engine's ".kvt" decoder, at full and at half
// width, and the pictures that the game draws in a fixed layout have that layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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

} // namespace
