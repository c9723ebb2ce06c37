/*
 * Packs a picture's pixels into the byte layout of the chosen texel kind, writes them as a KVT
 * file and notes the outcome, failures included.
 */
#include "tools/sample_data/output.h"
#include "tools/writers/kvt_writer.h"

static uint8_t Luma(const TRgba& p) {
  // The weights add up to 256, so the shift divides by their sum and white stays 255.
  return uint8_t((p.R * 77 + p.G * 151 + p.B * 28) >> 8);
}

bool SaveTexture(TGdataOut& out, const std::string& relative, const TImage& img, TTexelKind kind,
                 bool flipRows) {
  TKvtPicture pic;
  // The file keeps 16-bit sizes, so neither side may exceed 65535.
  pic.Width = uint16_t(img.Width);
  pic.Height = uint16_t(img.Height);
  pic.Type = uint8_t(kind);
  pic.Pixels.reserve(size_t(img.Width) * img.Height * 4);
  for (int row = 0; row < img.Height; ++row) {
    // Flipping stores the bottom row first: at height 64, file row 0 takes picture row 63.
    int y = flipRows ? img.Height - 1 - row : row;
    for (int x = 0; x < img.Width; ++x) {
      const TRgba& p = img.At(x, y);
      bool clear = p.A == 0;
      switch (kind) {
      case TTexelKind::Rgb:
        pic.Pixels.insert(pic.Pixels.end(), {p.R, p.G, p.B});
        break;
      case TTexelKind::Luminance:
        pic.Pixels.push_back(Luma(p));
        break;
      case TTexelKind::Rgba:
        pic.Pixels.insert(pic.Pixels.end(), {p.R, p.G, p.B, p.A});
        break;
      case TTexelKind::LuminanceAlpha:
        pic.Pixels.insert(pic.Pixels.end(), {Luma(p), p.A});
        break;
      case TTexelKind::MaskedRgba:
        // Only alpha 0 counts as clear; faint pixels keep their colour.
        if (clear)
          pic.Pixels.insert(pic.Pixels.end(), {0, 0, 0, 0});
        else
          pic.Pixels.insert(pic.Pixels.end(), {p.R, p.G, p.B, p.A});
        break;
      case TTexelKind::MaskedLuminance:
        pic.Pixels.insert(pic.Pixels.end(), {clear ? uint8_t(0) : Luma(p), p.A});
        break;
      }
    }
  }
  bool ok = WriteKvtFile(OutputPath(out, relative), pic);
  NoteWritten(out, relative, ok);
  return ok;
}
