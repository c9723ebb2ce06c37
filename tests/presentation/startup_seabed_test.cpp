/*
 * Writes small height pictures into a headless host, calls LoadSeabedHeights and compares the
 * form's Seabed with the picture. The map is 128 by 128, indexed [x][z], with z counted from the
 * picture's top row and the red channel as the height. Every picture is painted with RedAt, so the
 * expected height is simply computed again from the coordinates. Where nothing can be read, the
 * heights must stay 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "presentation/bmp_reds.h"
#include "presentation/startup.h"
#include "presentation/view.h"
#include "support/host.h"
#include "support/named_case.h"
#include "tools/writers/bmp_writer.h"

namespace {

// The red of a test picture's pixel (x, y), y counted from the top row.
uint8_t RedAt(int x, int y) {
  // The factors differ so that swapped axes or flipped rows show: (1, 0) gives 7, (0, 1) gives 3.
  // Large sums wrap, so (127, 127) gives 1270 & 255 = 246.
  return uint8_t((x * 7 + y * 3) & 0xFF);
}

// Low byte first, as bitmap headers need; the bytes at and at + 1 must already exist in b.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// An uncompressed bitmap of 8 or 32 bits per pixel; 8-bit pictures index a palette whose entry
// i has red i. topDown stores the rows top row first (a negative height).
std::vector<uint8_t> Bitmap(int width, int height, int bits, bool topDown) {
  const size_t palette = bits == 8 ? 256 * 4 : 0;
  // Rows are padded to whole groups of four bytes: 130 pixels of 8 bits take (1040 + 31) / 32 * 4
  // = 132 bytes.
  const size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4;
  // The pixels follow the two headers and the palette, at byte 54 for 32 bits and 1078 for 8 bits.
  const size_t offset = 14 + 40 + palette;
  std::vector<uint8_t> b(offset + rowBytes * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, uint32_t(b.size()));
  Put32(b, 10, uint32_t(offset));
  Put32(b, 14, 40);
  Put32(b, 18, uint32_t(width));
  Put32(b, 22, uint32_t(topDown ? -height : height));
  Put16(b, 26, 1);
  Put16(b, 28, uint32_t(bits));
  // A palette entry is stored blue, green, red, spare, so + 2 is its red.
  for (size_t i = 0; i < palette / 4; ++i) b[54 + i * 4 + 2] = uint8_t(i);
  for (int y = 0; y < height; ++y) {
    // Bottom-up files hold the last row first, so y = 0 goes to stored row height - 1.
    uint8_t* row = b.data() + offset + size_t(topDown ? y : height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      if (bits == 8) {
        row[x] = RedAt(x, y);
      } else {
        row[x * 4 + 0] = 11; // blue, green: never read
        row[x * 4 + 1] = 22;
        row[x * 4 + 2] = RedAt(x, y);
      }
    }
  }
  return b;
}

std::vector<uint8_t> Bitmap24(int width, int height) {
  TBmpPicture picture;
  picture.Width = width;
  picture.Height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.Pixels.insert(picture.Pixels.end(), {RedAt(x, y), 33, 44});
  std::vector<uint8_t> file;
  EncodeBmp(picture, file);
  return file;
}

using named_case::PrintTo;

// TopDown has no effect when Bits is 24, because Bitmap24 does not take it.
struct TSeabedCase {
  const char* Name;
  int Bits;
  bool TopDown;
};

class SeabedMapTest : public ::testing::TestWithParam<TSeabedCase> {};

TEST_P(SeabedMapTest, HeightsAreTheRedOfEachColumnAndRow) {
  THeadlessHost host;
  TView view(host.Form());
  const TSeabedCase& c = GetParam();
  // The picture is larger than the map both ways, so the extra columns and rows must be dropped. A
  // width of 130 also leaves two padding bytes a row at 8 and 24 bits.
  host.WriteFile("gdata/height.kvt",
                 c.Bits == 24 ? Bitmap24(130, 129) : Bitmap(130, 129, c.Bits, c.TopDown));
  LoadSeabedHeights(view);
  const auto& seabed = host.Form().Seabed;
  for (int x = 0; x < 128; ++x)
    for (int z = 0; z < 128; ++z) ASSERT_EQ(seabed[x][z], RedAt(x, z)) << x << ", " << z;
}

INSTANTIATE_TEST_SUITE_P(Formats, SeabedMapTest,
                         ::testing::Values(TSeabedCase{"rgb24", 24, false},
                                           TSeabedCase{"rgbx32", 32, false},
                                           TSeabedCase{"rgbx32TopDown", 32, true},
                                           TSeabedCase{"palette8", 8, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Whatever cannot be read leaves a flat seabed; a smaller picture fills only its own part.
TEST(SeabedMapFaults, BrokenFilesLeaveTheSeabedFlat) {
  // One missing byte at the end is enough to reject the whole picture, not just its last row.
  std::vector<uint8_t> cut = Bitmap(128, 128, 32, false);
  cut.resize(cut.size() - 1);
  std::vector<uint8_t> huge = Bitmap(4, 4, 32, false);
  Put32(huge, 18, 0x7FFFFFFF);
  std::vector<uint8_t> lowest = Bitmap(4, 4, 32, true);
  Put32(lowest, 22, 0x80000000); // a top-down height that cannot be negated
  std::vector<uint8_t> compressed = Bitmap(8, 8, 8, false);
  Put32(compressed, 30, 1);
  const std::vector<uint8_t> notBmp(200, 7);
  for (const auto& file : {cut, huge, lowest, compressed, notBmp, std::vector<uint8_t>{'B', 'M'}}) {
    // A new host for each file, so heights from an earlier one cannot hide a failure.
    THeadlessHost host;
    TView view(host.Form());
    host.WriteFile("gdata/height.kvt", file);
    LoadSeabedHeights(view);
    for (const auto& column : host.Form().Seabed)
      for (uint8_t h : column) ASSERT_EQ(h, 0);
  }
}

TEST(SeabedMapFaults, ASmallPictureFillsOnlyItsCorner) {
  THeadlessHost host;
  TView view(host.Form());
  // Columns 0 to 3 and rows 0 to 2 are filled: [3][2] is the last height set, 21 + 6 = 27, while
  // [4][0] and [0][3] lie just outside.
  host.WriteFile("gdata/height.kvt", Bitmap(4, 3, 32, false));
  LoadSeabedHeights(view);
  const auto& seabed = host.Form().Seabed;
  EXPECT_EQ(seabed[3][2], RedAt(3, 2));
  EXPECT_EQ(seabed[1][1], RedAt(1, 1));
  EXPECT_EQ(seabed[4][0], 0);
  EXPECT_EQ(seabed[0][3], 0);
  EXPECT_EQ(seabed[127][127], 0);
}

TEST(SeabedMapFaults, NoFileLeavesTheSeabedFlat) {
  THeadlessHost host;
  TView view(host.Form());
  LoadSeabedHeights(view);
  for (const auto& column : host.Form().Seabed)
    for (uint8_t h : column) ASSERT_EQ(h, 0);
}

} // namespace
