#pragma once
// Screenshots: the game's picture as a Windows bitmap at its own size, "Screen0000.bmp" ..
// "Screen9999.bmp" in the program folder, under the first free name.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_file.h"

struct TView;

// "Screen" + n in four digits + ".bmp".
std::string ScreenshotName(int32_t n);
// Writes the file under the first screenshot name in the program folder where nothing stands (no
// file, folder or link), created so that nothing is ever replaced, also when another game writes
// one at the same moment. Created: path is the file written; Failed: the write to path failed
// and left nothing there; Taken: every name is taken (path is empty).
TNewFile WriteScreenshotFile(const std::string& exeDir, const std::vector<uint8_t>& file,
                             std::string& path);
// A 24-bit bitmap file from rows stored bottom-up as B, G, R, each padded to four bytes.
// False when the size is not positive or the pixels do not match it.
bool EncodeScreenshot(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                      std::vector<uint8_t>& file);
// The frame just drawn (the picture, before it is presented), written by WriteScreenshotFile;
// false when nothing was written (a file that could not be written is reported).
bool SaveScreenshot(TView& v);
// After a frame is drawn and before it is presented: the screenshot Print Screen asked for.
void TakeWantedScreenshot(TView& v);
