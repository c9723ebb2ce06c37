/*
 * Wraps message text to a given width and compares the result with the exact lines expected. A
 * line breaks at the last blank or slash that fits, or in mid-word if there is neither; the blank
 * at a break is dropped, while a slash stays at the end of its line. Width counts characters, not
 * UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/message_text.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

struct WrapCase {
  const char* what;
  std::string text;
  size_t width;
  std::string wrapped;
};

class WrapMessageTest : public ::testing::TestWithParam<WrapCase> {};

} // namespace

TEST_P(WrapMessageTest, BreaksAfterABlankOrASlash) {
  EXPECT_EQ(WrapMessage(GetParam().text, GetParam().width), GetParam().wrapped);
}

// A blank may lie just past the width because the break removes it: "abcd efgh" at 4 splits
// cleanly. A slash has to fit, so in "abc abcd/e" at 8 the slash, being the ninth character, is no
// use and the break falls back to the blank.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapMessageTest,
    ::testing::Values(
        WrapCase{"Short", "Cannot open file x", 70, "Cannot open file x"},
        WrapCase{"ExactlyTheWidth", "aaaa bbbb", 9, "aaaa bbbb"},
        WrapCase{"AtTheLastBlankWithin", "one two three four", 9, "one two\nthree\nfour"},
        WrapCase{"ABlankJustPastTheWidth", "abcd efgh", 4, "abcd\nefgh"},
        WrapCase{"AfterTheLastSlashWithin", "\"/home/player/games/vorlix/gdata\" is", 16,
                 "\"/home/player/\ngames/vorlix/\ngdata\" is"},
        WrapCase{"ASlashOneTooFar", "abc abcd/e", 8, "abc\nabcd/e"},
        WrapCase{"NoPlaceToBreak", "abcdefghij", 4, "abcd\nefgh\nij"},
        WrapCase{"LineBreaksStay", "first line\nsecond one here", 10,
                 "first line\nsecond one\nhere"},
        WrapCase{"CharactersNotBytes", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 4,
                 "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        WrapCase{"ACutKeepsCharactersWhole", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 2,
                 "\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9\n\xc3\xa9"},
        WrapCase{"Empty", "", 70, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// A level's message on a long path: every line keeps to the width, and only the blanks the
// breaks take are gone.
TEST(WrapMessage, LongPathsFitTheWidth) {
  const std::string path = "/home/a-player-with-a-long-name/games/collections/arcade/vorlix-game/"
                           "gdata/levels/level1.vlv";
  const std::string text = "Cannot start level 1: \"" + path + "\" is shorter than 262,468 bytes.";
  const std::string wrapped = WrapMessage(text);
  size_t start = 0, lines = 0;
  // With <= an empty line after a final break would be counted too; at the end, start becomes size
  // + 1 and the loop stops.
  while (start <= wrapped.size()) {
    size_t end = wrapped.find('\n', start);
    if (end == std::string::npos) end = wrapped.size();
    // A distance in bytes, which equals characters here because the text is plain ASCII.
    EXPECT_LE(end - start, kMessageLineWidth);
    ++lines;
    start = end + 1;
  }
  EXPECT_EQ(lines, 3u) << wrapped;
  // Leaves out blanks and breaks, so the two texts compare equal only if nothing else was lost,
  // added or moved.
  const auto printed = [](std::string s) {
    std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
    return s;
  };
  EXPECT_EQ(printed(wrapped), printed(text));
}
