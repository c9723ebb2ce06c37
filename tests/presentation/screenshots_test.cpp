#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/byte_file.h"
#include "presentation/input_handlers.h"
#include "presentation/screenshots.h"
#include "tools/writers/bmp_writer.h"
#include "view_fixture.h"

namespace {

TEST(Screenshots, NamesHaveFourDigits) {
  EXPECT_EQ(ScreenshotName(0), "Screen0000.bmp");
  EXPECT_EQ(ScreenshotName(42), "Screen0042.bmp");
  EXPECT_EQ(ScreenshotName(9999), "Screen9999.bmp");
}

// Anything standing under a name takes it: a file, a folder, a link to nowhere.
TEST(Screenshots, FirstFreeNameFillsGaps) {
  THeadlessHost host;
  const std::string dir = host.Form().ExeDir;
  std::string path;
  EXPECT_EQ(WriteScreenshotFile(dir, {1}, path), TNewFile::Created);
  EXPECT_EQ(path, dir + "Screen0000.bmp");
  host.WriteFile("Screen0002.bmp", {0});
  std::filesystem::create_directory(host.Dir() / "Screen0001.bmp");
  std::filesystem::create_symlink("nowhere", host.Dir() / "Screen0003.bmp");
  EXPECT_EQ(WriteScreenshotFile(dir, {2}, path), TNewFile::Created);
  EXPECT_EQ(path, dir + "Screen0004.bmp");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(dir + "Screen0000.bmp", bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>{1});
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>{2});
  EXPECT_FALSE(std::filesystem::exists(host.Dir() / "nowhere"));
}

TEST(Screenshots, NoNameWhenAllAreTaken) {
  THeadlessHost host;
  for (int n = 0; n < 10000; ++n) std::ofstream(host.Dir() / ScreenshotName(n)).put('x');
  std::string path = "x";
  EXPECT_EQ(WriteScreenshotFile(host.Form().ExeDir, {1}, path), TNewFile::Taken);
  EXPECT_EQ(path, "");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(host.Dir())) ++files;
  EXPECT_EQ(files, 10000);
}

// Games that take screenshots at the same moment each get a name of their own: none replaces
// another's picture.
TEST(Screenshots, WritersAtOnceNeverReplaceEachOther) {
  THeadlessHost host;
  const std::string dir = host.Form().ExeDir;
  constexpr int kWriters = 4, kEach = 25;
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int k = 0; k < kEach; ++k) {
        const std::vector<uint8_t> picture(5000, static_cast<uint8_t>(w * kEach + k));
        std::string path;
        if (WriteScreenshotFile(dir, picture, path) != TNewFile::Created) ++failures;
      }
    });
  for (std::thread& w : writers) w.join();
  EXPECT_EQ(failures, 0);
  std::set<int> pictures;
  for (int n = 0; n < kWriters * kEach; ++n) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(dir + ScreenshotName(n), bytes)) << n;
    ASSERT_EQ(bytes.size(), 5000u);
    pictures.insert(bytes[0]);
  }
  EXPECT_EQ(pictures.size(), static_cast<size_t>(kWriters * kEach));
  EXPECT_FALSE(FileExists(dir + ScreenshotName(kWriters * kEach)));
}

// The same file as the data writers' bitmap for a 3 x 2 picture (rows padded to 12 bytes).
TEST(Screenshots, EncodesAWindowsBitmap) {
  TBmpPicture picture{3, 2, {}};
  for (int i = 0; i < 18; ++i) picture.Pixels.push_back(static_cast<uint8_t>(i * 10));
  std::vector<uint8_t> want;
  ASSERT_TRUE(EncodeBmp(picture, want));
  std::vector<uint8_t> rows; // bottom-up B, G, R
  for (int row = 1; row >= 0; --row) {
    for (int x = 0; x < 3; ++x)
      for (int c = 2; c >= 0; --c) rows.push_back(picture.Pixels[(row * 3 + x) * 3 + c]);
    rows.resize(rows.size() + 3, 0);
  }
  std::vector<uint8_t> file;
  ASSERT_TRUE(EncodeScreenshot(3, 2, rows, file));
  EXPECT_EQ(file, want);
  EXPECT_FALSE(EncodeScreenshot(3, 2, std::vector<uint8_t>(23), file));
  EXPECT_FALSE(EncodeScreenshot(0, 2, {}, file));
}

using ScreenshotCapture = ViewTest;

// Print Screen's release asks for the next frame, written before it is presented under the
// next free name.
TEST_F(ScreenshotCapture, PrintScreenWritesTheNextFrame) {
  const std::string first = host.Form().ExeDir + "Screen0000.bmp";
  FormKeyUp(*view, 45); // another key: nothing
  TakeWantedScreenshot(*view);
  EXPECT_FALSE(FileExists(first));
  FormKeyUp(*view, 44);
  EXPECT_FALSE(FileExists(first));
  glClearColor(1, 0.5f, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  TakeWantedScreenshot(*view);
  std::vector<uint8_t> file;
  ASSERT_TRUE(ReadWholeFile(first, file));
  const size_t rowBytes = kWidth * 3;
  ASSERT_EQ(file.size(), 54 + rowBytes * kHeight);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[18], kWidth % 256);
  const size_t middle = 54 + rowBytes * (kHeight / 2) + 3 * (kWidth / 2);
  EXPECT_EQ(file[middle], 0);            // B
  EXPECT_NEAR(file[middle + 1], 128, 2); // G
  EXPECT_EQ(file[middle + 2], 255);      // R
  TakeWantedScreenshot(*view);           // one frame per release
  EXPECT_FALSE(FileExists(host.Form().ExeDir + "Screen0001.bmp"));
  FormKeyUp(*view, 44);
  TakeWantedScreenshot(*view);
  EXPECT_TRUE(FileExists(host.Form().ExeDir + "Screen0001.bmp"));
}

// At 801 pixels a row takes 2,403 bytes and is padded to 2,404: every row of the file holds its
// own row of the frame, from the first column to the last.
TEST(ScreenshotRows, RowsThatNeedPaddingKeepTheirPlaces) {
  constexpr int kW = 801, kH = 5;
  constexpr size_t kRowBytes = 2404;
  THeadlessHost host;
  TGameWindow window;
  std::string error;
  ASSERT_TRUE(OpenGameWindow({kW, kH, false, true}, window, error)) << error;
  {
    TView view(host.Form());
    view.Window = &window;
    ASSERT_TRUE(view.Scene.InitGL(window, 0.1, 250));
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < kH; ++y) { // row y: green 40 y + 20, red first column, blue last
      const struct {
        int x, width;
        float r, g, b;
      } parts[] = {{0, kW, 0, (40 * y + 20) / 255.0f, 0}, {0, 1, 1, 0, 0}, {kW - 1, 1, 0, 0, 1}};
      for (const auto& p : parts) {
        glScissor(p.x, y, p.width, 1);
        glClearColor(p.r, p.g, p.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
      }
    }
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_PACK_ALIGNMENT, 1); // as a pixel read-back may have left it
    ASSERT_TRUE(SaveScreenshot(view));
  }
  CloseGameWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  std::vector<uint8_t> file;
  ASSERT_TRUE(ReadWholeFile(host.Form().ExeDir + "Screen0000.bmp", file));
  ASSERT_EQ(file.size(), 54 + kRowBytes * kH);
  EXPECT_EQ(file[18] | file[19] << 8, kW);
  for (int y = 0; y < kH; ++y) { // bottom-up, B, G, R
    const uint8_t* row = file.data() + 54 + kRowBytes * y;
    EXPECT_EQ((std::vector<int>{row[0], row[1], row[2]}), (std::vector<int>{0, 0, 255})) << y;
    EXPECT_EQ((std::vector<int>{row[3], row[4], row[5]}), (std::vector<int>{0, 40 * y + 20, 0}))
        << y;
    const uint8_t* last = row + 3 * (kW - 1);
    EXPECT_EQ((std::vector<int>{last[0], last[1], last[2]}), (std::vector<int>{255, 0, 0})) << y;
  }
}

// A screenshot that cannot be written is reported like any failed write.
TEST_F(ScreenshotCapture, UnwritableFolderIsReported) {
  host.Form().ExeDir += "gone/"; // a folder that does not exist
  FormKeyUp(*view, 44);
  TakeWantedScreenshot(*view);
  const std::string path = host.Form().ExeDir + "Screen0000.bmp";
  EXPECT_EQ(host.Messages, (std::vector<std::string>{"Cannot create file \"" + path + "\"."}));
  EXPECT_FALSE(FileExists(path));
}

} // namespace
