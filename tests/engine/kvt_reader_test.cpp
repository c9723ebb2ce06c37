/*
 * Checks the KVT decoder against files made by the writer and against files spelled out byte by
 * byte. For the round trips MakePicture fills a picture, Encode turns it into a file, and Decode
 * reads that back at full or half width for comparison with the source pixels. The files spelled
 * out here start with five bytes, the width and height as 16-bit numbers with the low byte first
 * and then the type, and pixel data follows. They cover transparency, refused input and the exact
 * bytes the writer must give.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/kvt_reader.h"
#include "support/named_case.h"
#include "tools/writers/kvt_writer.h"

namespace {

// Deterministic pixels; types 5 and 6 get every third pixel fully transparent with no colour.
TKvtPicture MakePicture(uint8_t type, uint16_t w, uint16_t h) {
  TKvtPicture p{w, h, type, {}};
  const int bytes = KvtPixelBytes(type);
  p.Pixels.resize(size_t{w} * h * bytes);
  for (size_t k = 0; k < size_t{w} * h; ++k) {
    // The cast wraps modulo 256: pixel 1, channel 1 gets 133, and pixel 3, channel 2 gets 298 -
    // 256 = 42. Neighbouring pixels and channels differ, so a mix-up shows.
    for (int c = 0; c < bytes; ++c)
      p.Pixels[k * bytes + c] = static_cast<uint8_t>(k * 37 + c * 91 + 5);
    // The colour has to be zero along with the alpha: the file stores no colour for a transparent
    // pixel and the decoder gives black, so another value would not come back.
    if (type >= 5 && k % 3 == 0)
      for (int c = 0; c < bytes; ++c) p.Pixels[k * bytes + c] = 0;
  }
  return p;
}

std::vector<uint8_t> Encode(const TKvtPicture& p) {
  std::vector<uint8_t> file;
  // A fatal ASSERT cannot be used in a function that returns a value; a failed encoding is
  // recorded and the test goes on.
  EXPECT_TRUE(EncodeKvt(p, file));
  return file;
}

TKvtResult Decode(const std::vector<uint8_t>& file, bool half, TKvtImage& image) {
  return DecodeKvt(file.data(), file.size(), half, image);
}

// The first four fields are the input and the last two the expected result. OutWidth is the width
// divided by two and rounded down when the type is halved, so 5 gives 2 and 9 gives 4.
struct DecodeCase {
  uint8_t Type;
  uint16_t Width, Height;
  bool Half;
  int32_t OutWidth, Components;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << "type " << int(c.Type) << ", " << c.Width << "x" << c.Height
      << (c.Half ? ", half" : ", full");
}

class KvtDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KvtDecode, ReadsBackWhatTheWriterWroteAtFullOrHalfWidth) {
  const DecodeCase c = GetParam();
  const TKvtPicture p = MakePicture(c.Type, c.Width, c.Height);
  TKvtImage image;
  ASSERT_EQ(Decode(Encode(p), c.Half, image), TKvtResult::Ok);
  EXPECT_EQ(image.Width, c.OutWidth);
  EXPECT_EQ(image.Height, c.Height);
  EXPECT_EQ(image.Components, c.Components);
  const int bytes = KvtPixelBytes(c.Type);
  const size_t count = size_t(c.OutWidth) * c.Height;
  ASSERT_EQ(image.Pixels.size(), count * bytes);
  // Taken from the expected width and not from Half, because types 5 and 6 ignore the half setting
  // and must then match pixel for pixel.
  const bool halved = c.OutWidth != c.Width;
  // Halving pairs file pixels 2k and 2k + 1 of the whole sequence, across row ends.
  for (size_t k = 0; k < count; ++k)
    for (int ch = 0; ch < bytes; ++ch) {
      // The bytes are added as int, so the sum cannot overflow. In the halved 5 x 2 case texel 2
      // averages file pixels 4 and 5, the end of the first row and the start of the second.
      const int expected =
          halved ? (p.Pixels[2 * k * bytes + ch] + p.Pixels[(2 * k + 1) * bytes + ch]) >> 1
                 : p.Pixels[k * bytes + ch];
      ASSERT_EQ(image.Pixels[k * bytes + ch], expected) << "pixel " << k << " channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, KvtDecode,
    ::testing::Values(DecodeCase{1, 4, 2, false, 4, 3}, DecodeCase{1, 4, 2, true, 2, 3},
                      DecodeCase{1, 5, 2, true, 2, 3}, DecodeCase{1, 7, 3, false, 7, 3},
                      DecodeCase{2, 6, 3, true, 3, 1}, DecodeCase{2, 3, 5, true, 1, 1},
                      DecodeCase{3, 4, 4, false, 4, 4}, DecodeCase{3, 5, 3, true, 2, 4},
                      DecodeCase{4, 9, 2, true, 4, 2}, DecodeCase{4, 9, 2, false, 9, 2},
                      // Types 5 and 6 keep their width at either quality.
                      DecodeCase{5, 5, 3, false, 5, 4}, DecodeCase{5, 5, 3, true, 5, 4},
                      DecodeCase{6, 3, 3, false, 3, 2}, DecodeCase{6, 1, 4, true, 1, 2}));

TEST(KvtDecodeEdges, HalfWidthOfOddRowsLeavesTheLastFilePixelsUnread) {
  // 5 x 2 RGB: texels from file pixels 0..7; pixels 8 and 9 change nothing.
  TKvtPicture p = MakePicture(1, 5, 2);
  TKvtImage a, b;
  ASSERT_EQ(Decode(Encode(p), true, a), TKvtResult::Ok);
  // Flipping all bits changes each byte of pixels 8 and 9 for certain, so equal results show that
  // neither was used.
  for (size_t i = 8 * 3; i < 10 * 3; ++i) p.Pixels[i] ^= 0xFF;
  ASSERT_EQ(Decode(Encode(p), true, b), TKvtResult::Ok);
  EXPECT_EQ(a.Pixels, b.Pixels);
  EXPECT_EQ(a.Pixels.size(), 2u * 2u * 3u);
}

TEST(KvtDecodeEdges, LuminanceAverageShiftsDown) {
  TKvtImage image;
  // (255 + 0) >> 1 is 127; rounding to nearest would give 128.
  ASSERT_EQ(Decode(Encode({2, 1, 2, {255, 0}}), true, image), TKvtResult::Ok);
  ASSERT_EQ(image.Pixels.size(), 1u);
  EXPECT_EQ(image.Pixels[0], 127);
}

TEST(KvtDecodeEdges, TransparentPlaneHasNoColourAndGivesBlack) {
  // A 2 x 2 picture of type 5 with four zero alphas and nothing after them: complete as it stands,
  // and decoded to 4 pixels of 4 bytes.
  const std::vector<uint8_t> file = {2, 0, 2, 0, 5, 0, 0, 0, 0};
  TKvtImage image;
  ASSERT_EQ(Decode(file, false, image), TKvtResult::Ok);
  EXPECT_EQ(image.Pixels, std::vector<uint8_t>(16, 0));

  // Colour bytes belong to the opaque pixels in order: L of pixel 1, then of pixel 3.
  const std::vector<uint8_t> la = {2, 0, 2, 0, 6, 0, 9, 0, 200, 50, 60};
  // The alpha plane is 0, 9, 0, 200, so 50 and 60 go to pixels 1 and 3, each written as luminance,
  // then alpha. The image still holds 16 bytes from the decode above, which these 8 must replace.
  ASSERT_EQ(Decode(la, false, image), TKvtResult::Ok);
  EXPECT_EQ(image.Pixels, (std::vector<uint8_t>{0, 0, 50, 9, 0, 0, 60, 200}));
}

using named_case::PrintTo;

struct RefusedCase {
  const char* Name;
  std::vector<uint8_t> File;
  bool Half;
  TKvtResult Result;
};

class KvtRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(KvtRefused, RefusesWithoutReadingPastTheData) {
  TKvtImage image;
  EXPECT_EQ(Decode(GetParam().File, GetParam().Half, image), GetParam().Result);
  // A refused file must leave no pixels behind, not even those read before the data ran out.
  EXPECT_TRUE(image.Pixels.empty());
}

// The short files miss by one byte where they can: 2 x 2 RGB needs 12 and has 11, and two opaque
// pixels of type 5 need 6 colour bytes and have 5. HugeHeader asks for 65535 x 65535 x 4 =
// 17179344900 bytes, more than 32 bits can hold. WidthOneAtHalfWidth is Empty because 1 halves to
// 0.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, KvtRefused,
    ::testing::Values(
        RefusedCase{"Empty", {}, false, TKvtResult::TooShort},
        RefusedCase{"HeaderCut", {2, 0, 2, 0}, false, TKvtResult::TooShort},
        RefusedCase{"RgbOneByteShort",
                    {2, 0, 2, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                    false,
                    TKvtResult::TooShort},
        RefusedCase{
            "RgbShortAtHalfWidth", {2, 0, 1, 0, 1, 1, 2, 3, 4, 5}, true, TKvtResult::TooShort},
        RefusedCase{"HugeHeader",
                    {0xFF, 0xFF, 0xFF, 0xFF, 3, 1, 2, 3, 4, 5, 6, 7},
                    false,
                    TKvtResult::TooShort},
        RefusedCase{
            "HugeAlphaPlane", {0xFF, 0xFF, 0xFF, 0xFF, 5, 1, 2}, false, TKvtResult::TooShort},
        RefusedCase{"AlphaPlaneCut", {2, 0, 2, 0, 5, 0, 0, 0}, false, TKvtResult::TooShort},
        RefusedCase{
            "ColourBytesCut", {1, 0, 2, 0, 5, 7, 7, 1, 2, 3, 4, 5}, false, TKvtResult::TooShort},
        RefusedCase{"TypeZero", {1, 0, 1, 0, 0, 0, 0, 0}, false, TKvtResult::BadType},
        RefusedCase{"TypeSeven", {1, 0, 1, 0, 7, 0, 0, 0, 0}, false, TKvtResult::BadType},
        RefusedCase{"WidthZero", {0, 0, 4, 0, 1}, false, TKvtResult::Empty},
        RefusedCase{"HeightZero", {4, 0, 0, 0, 2}, false, TKvtResult::Empty},
        RefusedCase{"WidthOneAtHalfWidth", {1, 0, 1, 0, 2, 9}, true, TKvtResult::Empty}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(KvtWriter, RefusesPixelsOfTheWrongSizeOrAnUnknownType) {
  std::vector<uint8_t> file;
  // Four pixels of type 1 need 12 bytes, and 11 are given.
  EXPECT_FALSE(EncodeKvt({2, 2, 1, std::vector<uint8_t>(11)}, file));
  EXPECT_FALSE(EncodeKvt({1, 1, 7, std::vector<uint8_t>(4)}, file));
  EXPECT_TRUE(EncodeKvt({1, 1, 4, {3, 4}}, file));
  // The vector has been through two refused calls, and must hold just the five header bytes and
  // the pixel's two.
  EXPECT_EQ(file, (std::vector<uint8_t>{1, 0, 1, 0, 4, 3, 4}));
}

} // namespace
