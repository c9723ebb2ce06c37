/*
 * Plays the dry and the water scene, captures their frames, and loads and compares such pictures.
 * DrawReferenceFrames steps each level once and then redraws its frozen state with different
 * effects, so the frames of one level differ by effect alone. Pictures are held as tightly packed
 * RGB, top row first, which is also the layout ReadBmpPicture produces.
 */
#include "tools/frame_stage/reference_frames.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/byte_file.h"
#include "tools/frame_stage/frame_stage.h"

namespace {

// 160 ticks of 25 ms make 4 seconds of play; in the water scene the key is held for the first 60.
constexpr int kTicks = 160;
constexpr int kBlurFrames = 3;

TReferenceFrame Capture(const TFrameStage& s, const std::string& name) {
  TReferenceFrame frame;
  frame.Name = name;
  frame.Picture.Width = s.View->Scene.Width;
  frame.Picture.Height = s.View->Scene.Height;
  frame.Picture.Pixels = ReadStagePixels(s);
  return frame;
}

// Little-endian: the bytes 01 02 00 00 give 513. The caller must make sure that at + 3 lies inside
// b.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

} // namespace

bool DrawReferenceFrames(TFrameStage& s, std::vector<TReferenceFrame>& frames, std::string& error) {
  const struct {
    const char* Name;
    bool Water;
  } levels[] = {{"dry", false}, {"water", true}};
  for (const auto& l : levels) {
    if (PlayStageScene(s, l.Water, kTicks) == 0) {
      error = std::string("the ") + l.Name + " sample level could not be started";
      return false;
    }
    for (bool smoothing : {false, true}) {
      DrawStageFrame(s, {.Smoothing = smoothing});
      frames.push_back(Capture(s, std::string(l.Name) + (smoothing ? "_smoothing" : "")));
    }
    // Blur comes last for the dry level, after its unblurred frames are captured.
    if (!l.Water) {
      // A boost: the composite of a few blurred frames of the same world.
      for (int k = 0; k < kBlurFrames; ++k) DrawStageFrame(s, {.MotionBlur = true});
      frames.push_back(Capture(s, "dry_blur"));
    }
  }
  return true;
}

// Both pictures must have the same size, since a's width and height index both.
TFrameDifference CompareFrames(const TBmpPicture& a, const TBmpPicture& b, int tolerance) {
  TFrameDifference d;
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const size_t i = (static_cast<size_t>(y) * a.Width + x) * 3 + c;
        worst = std::max(worst, std::abs(a.Pixels[i] - b.Pixels[i]));
      }
      // A pixel counts once, by its worst channel: differences 1, 5 and 3 at tolerance 2 add one
      // pixel with worst 5.
      if (worst > tolerance) ++d.Pixels;
      // The strict comparison keeps the first place where the worst value occurs.
      if (worst > d.Worst) d = {d.Pixels, worst, x, y};
    }
  return d;
}

int PixelsOffTheWindowsPicture(const TFrameStage& s) {
  const TPictureBuffer& buffer = s.Window.Picture;
  if (buffer.Framebuffer == 0 || buffer.RowsAsTheWindow) return 0;
  // For 320 x 240 this allows 76 pixels, rounded down.
  return buffer.Size.Width * buffer.Size.Height / 1000;
}

bool ReadBmpPicture(const std::string& path, TBmpPicture& picture) {
  std::vector<uint8_t> b;
  // The 54 bytes cover both headers, so the fixed offsets below stay in bounds.
  if (!ReadWholeFile(path, b) || b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t offset = Le32(b, 10);
  const int32_t w = static_cast<int32_t>(Le32(b, 18)), h = static_cast<int32_t>(Le32(b, 22));
  const uint16_t bits = static_cast<uint16_t>(b[28] | (b[29] << 8));
  if (bits != 24 || Le32(b, 30) != 0 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  // BMP rows are padded to 4 bytes: 321 pixels take 963 bytes, stored as 964.
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  // Testing the offset first keeps the unsigned subtraction from wrapping.
  if (offset > b.size() || (b.size() - offset) / stride < static_cast<size_t>(h)) return false;
  picture.Width = w;
  picture.Height = h;
  picture.Pixels.resize(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = b.data() + offset + static_cast<size_t>(h - 1 - y) * stride;
    uint8_t* out = picture.Pixels.data() + static_cast<size_t>(y) * w * 3;
    for (int32_t x = 0; x < w; ++x) {
      // BMP stores blue, green, red, so the outer channels swap.
      out[3 * x] = row[3 * x + 2];
      out[3 * x + 1] = row[3 * x + 1];
      out[3 * x + 2] = row[3 * x];
    }
  }
  return true;
}
