/*
 * Checks HasAlsaPlaybackDevice on a folder filled with plain files named like device nodes. Of the
 * lists tried, only the one with a pcm name ending in p counts as playback.
 */
#include "platform/sound_cards.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/host.h"

namespace {

struct TCardCase {
  std::vector<std::string> Nodes;
  bool Playback;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TCardCase.
void PrintTo(const TCardCase& c, std::ostream* os) {
  if (c.Nodes.empty()) *os << "no nodes";
  for (size_t i = 0; i < c.Nodes.size(); ++i) *os << (i > 0 ? " " : "") << c.Nodes[i];
}

class SoundCardsTest : public ::testing::TestWithParam<TCardCase> {};

// Capture devices (…c), the control node and the timer do not play.
TEST_P(SoundCardsTest, OnlyAPlaybackNodeCounts) {
  THeadlessHost host;
  const std::filesystem::path folder = host.Dir() / "snd";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so each file is complete before the
  // check.
  for (const std::string& node : GetParam().Nodes) std::ofstream(folder / node).put('\0');
  EXPECT_EQ(HasAlsaPlaybackDevice(folder), GetParam().Playback);
}

INSTANTIATE_TEST_SUITE_P(Nodes, SoundCardsTest,
                         ::testing::Values(TCardCase{{}, false},
                                           TCardCase{{"controlC0", "timer", "seq"}, false},
                                           TCardCase{{"controlC0", "pcmC0D0c"}, false},
                                           TCardCase{{"controlC0", "pcmC0D0c", "pcmC0D3p"}, true}));

TEST(SoundCards, AMissingFolderHasNoCard) {
  EXPECT_FALSE(HasAlsaPlaybackDevice("/nonexistent/vorlix/snd"));
}

} // namespace
