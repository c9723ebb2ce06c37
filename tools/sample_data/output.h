#pragma once
// Where the generator writes: the build root that holds "gdata/" and "Vorlix.dat".

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_data/image.h"

struct TGdataOut {
  std::string Root;                 // with a trailing slash
  std::vector<std::string> Written; // relative paths, in the order written
  std::vector<std::string> Failed;  // relative paths that could not be written
};

// Root + relative path, with the folders made. Relative paths use "/".
std::string OutputPath(TGdataOut& out, const std::string& relative);
void NoteWritten(TGdataOut& out, const std::string& relative, bool ok);

bool WriteBytes(TGdataOut& out, const std::string& relative, const std::vector<uint8_t>& bytes);
bool WriteText(TGdataOut& out, const std::string& relative, const std::string& text);

// ".kvt" pixel layouts used here.
enum class TTexelKind {
  Rgb = 1,
  Luminance = 2,
  Rgba = 3,
  LuminanceAlpha = 4,
  MaskedRgba = 5,
  MaskedLuminance = 6,
};

// Writes a picture as a ".kvt". flipRows: the picture's top row becomes the file's last row, so
// it shows upright on a screen quad (whose first file row is at the bottom).
bool SaveTexture(TGdataOut& out, const std::string& relative, const TImage& img, TTexelKind kind,
                 bool flipRows = true);
