/*
 * Turns the drawn frame into a bitmap file. TakeWantedScreenshot consumes the request,
 * SaveScreenshot reads the pixels from GL, EncodeScreenshot puts the headers before them and
 * WriteScreenshotFile looks for a free name. RowBytes sizes both the read buffer and the encoder's
 * check, so the two must keep using it.
 */
#include "presentation/screenshots.h"

#include <GL/gl.h>

#include <cstdio>

#include "game/saves.h"
#include "platform/byte_file.h"
#include "presentation/view.h"

namespace {

constexpr int32_t kNames = 10000;
// File header plus info header, which is also the pixel offset stored in the file.
constexpr uint32_t kHeaderBytes = 14 + 40;

// Rounds up to a multiple of four: width 5 needs 15 bytes and gets 16.
size_t RowBytes(int32_t width) {
  return (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
}

// Low byte first, whatever the machine's own byte order.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

} // namespace

std::string ScreenshotName(int32_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "Screen%04d.bmp", static_cast<int>(n));
  return name;
}

TNewFile WriteScreenshotFile(const std::string& exeDir, const std::vector<uint8_t>& file,
                             std::string& path) {
  for (int32_t n = 0; n < kNames; ++n) {
    path = exeDir + ScreenshotName(n);
    const TNewFile written = CreateNewFile(path, file.data(), file.size());
    // Only a taken name moves the search on; a failed write ends it with path still set for the
    // report.
    if (written != TNewFile::Taken) return written;
  }
  path.clear();
  return TNewFile::Taken;
}

bool EncodeScreenshot(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                      std::vector<uint8_t>& file) {
  if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return false;
  const size_t imageBytes = RowBytes(width) * static_cast<size_t>(height);
  // The file size must fit a 32-bit field; subtracting the header from the limit avoids an
  // overflowing sum.
  if (pixels.size() != imageBytes || imageBytes > 0xFFFFFFFFu - kHeaderBytes) return false;
  file.clear();
  file.reserve(kHeaderBytes + imageBytes);
  // File header.
  Put16(file, 0x4D42); // "BM"
  Put32(file, static_cast<uint32_t>(kHeaderBytes + imageBytes));
  Put32(file, 0);
  Put32(file, kHeaderBytes);
  // Info header: 24 bits, uncompressed, bottom-up.
  Put32(file, 40);
  Put32(file, static_cast<uint32_t>(width));
  Put32(file, static_cast<uint32_t>(height));
  Put16(file, 1);
  Put16(file, 24);
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(imageBytes));
  // The field counts pixels per metre: 72 / 0.0254 is about 2835.
  Put32(file, 2835); // 72 dpi
  Put32(file, 2835);
  Put32(file, 0);
  Put32(file, 0);
  file.insert(file.end(), pixels.begin(), pixels.end());
  return true;
}

bool SaveScreenshot(TView& v) {
  const int32_t width = v.Scene.Width, height = v.Scene.Height;
  if (width <= 0 || height <= 0) return false;

  // Rows come bottom-up, padded to four bytes, exactly as the bitmap stores them. The picture is
  // read where it was drawn: the back buffer, or its own buffer when the window shows it scaled.
  std::vector<uint8_t> pixels(RowBytes(width) * static_cast<size_t>(height));
  // GL must pad rows as RowBytes does, or the read would not match the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());

  std::vector<uint8_t> file;
  if (!EncodeScreenshot(width, height, pixels, file)) return false;
  std::string path;
  const TNewFile written = WriteScreenshotFile(v.Form.ExeDir, file, path);
  if (written == TNewFile::Failed) ReportWriteError(v.Form, path);
  return written == TNewFile::Created;
}

void TakeWantedScreenshot(TView& v) {
  if (!v.ScreenshotWanted) return;
  // Cleared before saving, so a failed write is not retried every frame.
  v.ScreenshotWanted = false;
  SaveScreenshot(v);
}
