#pragma once
// Screenshots: the game's picture as a Windows bitmap at its own size, "Screen0000.bmp" ..
// "Screen9999.bmp" in the program folder, under the first free name.

#include <cstdint>
#include <string>
#include <vector>

struct TView;

// "Screen" + n in four digits + ".bmp".
std::string ScreenshotName(int32_t n);
// The program folder + the first screenshot name without a file; empty when all are taken.
std::string FreeScreenshotPath(const std::string& exeDir);
// A 24-bit bitmap file from rows stored bottom-up as B, G, R, each padded to four bytes.
// False when the size is not positive or the pixels do not match it.
bool EncodeScreenshot(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                      std::vector<uint8_t>& file);
// The frame just drawn (the picture, before it is presented), written under the first free
// name; false when nothing was written (a file that could not be written is reported).
bool SaveScreenshot(TView& v);
// After a frame is drawn and before it is presented: the screenshot Print Screen asked for.
void TakeWantedScreenshot(TView& v);
