#pragma once
// Text drawn into pictures from a TrueType font through FreeType.

#include <memory>
#include <string>

#include "tools/sample_data/image.h"

struct TTextBox {
  int Width = 0;   // advance of the whole text in pixels
  int Ascent = 0;  // pixels above the baseline
  int Descent = 0; // pixels below the baseline
};

class TFontRenderer {
public:
  // Opens the font file; Ok() tells whether it worked.
  explicit TFontRenderer(const std::string& fontPath);
  ~TFontRenderer();
  TFontRenderer(const TFontRenderer&) = delete;
  TFontRenderer& operator=(const TFontRenderer&) = delete;

  bool Ok() const;
  // Characters are Latin-1 bytes.
  TTextBox Measure(const std::string& text, int pixelSize);
  // Draws text with its baseline at y, starting at x.
  void Draw(TImage& img, const std::string& text, int x, int baseline, int pixelSize, TRgba colour);
  // Draws text centred on (cx, cy), shrinking the size until it fits maxWidth.
  void DrawCentred(TImage& img, const std::string& text, int cx, int cy, int pixelSize,
                   int maxWidth, TRgba colour);

private:
  struct TState;
  std::unique_ptr<TState> State;
};

// The font files the generator uses (Debian's DejaVu package).
std::string SansBoldFont();
std::string SansFont();
std::string SerifBoldFont();
