// The generated music as the game picks and plays it: the jingle is a wav (it opens the wav
// player at start-up), every other track an ogg long enough that the one-second keep-alive
// restart is a small part of its cycle.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/form.h"
#include "game/sound.h"
#include "gdata_support.h"
#include "support/host.h"

namespace {

constexpr double kKeepAliveSeconds = 1.0; // the timer that restarts an ended track
constexpr int kSilence = 328;             // below 1 % of full scale

std::vector<std::string> Bases() {
  std::vector<std::string> bases = {"Brisk", "Menu", "Credits", "Gameover", "Ending"};
  for (int n = 1; n <= 7; ++n) bases.push_back("Track" + std::to_string(n));
  return bases;
}

// The file the game plays for a base, found by its own search order.
std::string PlayedFile(const std::string& base) {
  THeadlessHost host;
  UseSampleData(host);
  Tvform& f = host.Form();
  f.MusicOn = 1;
  PlayMusic(f, "gdata\\music\\" + base + ".");
  const std::vector<std::string>& wav = host.Audio.WavTracks;
  const std::vector<std::string>& stream = host.Audio.StreamTracks;
  return !wav.empty() ? wav.back() : !stream.empty() ? stream.back() : std::string();
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

struct TDecoded {
  std::vector<int16_t> Samples; // the first channel
  long Rate = 0;
};

bool DecodeOgg(const std::string& path, TDecoded& d) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  const int channels = ov_info(&vf, -1)->channels;
  d.Rate = ov_info(&vf, -1)->rate;
  std::vector<char> buffer(8192);
  int section = 0;
  long got;
  while ((got = ov_read(&vf, buffer.data(), int(buffer.size()), 0, 2, 1, &section)) > 0)
    for (long i = 0; i + 1 < got; i += 2 * channels)
      d.Samples.push_back(int16_t(uint8_t(buffer[i]) | buffer[i + 1] << 8));
  ov_clear(&vf);
  return got == 0;
}

// The seconds of a 16-bit mono wav, from its header and the size of its data chunk.
double WavSeconds(const std::string& path) {
  std::vector<uint8_t> b;
  if (!ReadWholeFile(path, b) || b.size() < 44) return 0;
  auto u32 = [&](size_t at) {
    return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
  };
  const uint32_t rate = u32(24);
  for (size_t at = 12; at + 8 <= b.size(); at += 8 + u32(at + 4))
    if (std::memcmp(&b[at], "data", 4) == 0 && rate > 0) return u32(at + 4) / 2.0 / rate;
  return 0;
}

TEST(GdataMusic, TheJingleIsAWavAndEveryOtherTrackTheOggTheGameFindsFirst) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const std::string& base : Bases()) {
    const std::string played = PlayedFile(base);
    EXPECT_TRUE(EndsWith(played, base == "Brisk" ? "/Brisk.wav" : "/" + base + ".ogg"))
        << base << ": " << played;
  }
}

TEST(GdataMusic, NoTrackIsSilentForMoreThanTwoPercentOfItsCycle) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const std::string& base : Bases()) {
    if (base == "Brisk") continue; // played once at start-up, never restarted
    TDecoded d;
    ASSERT_TRUE(DecodeOgg(GamePath("gdata\\music\\" + base + ".ogg"), d)) << base;
    ASSERT_GT(d.Rate, 0);
    const std::vector<int16_t>& s = d.Samples;
    size_t first = 0, last = s.size();
    while (first < last && std::abs(s[first]) < kSilence) ++first;
    while (last > first && std::abs(s[last - 1]) < kSilence) --last;
    const double length = double(s.size()) / d.Rate;
    const double gap = kKeepAliveSeconds + double(first + s.size() - last) / d.Rate;
    EXPECT_LE(gap / (length + kKeepAliveSeconds), 0.02)
        << base << ": " << length << " s long, " << gap << " s without sound per cycle";
  }
}

// Nothing restarts the menu's tune on the set-up screens, so it lasts minutes; the jingle lasts
// through the maker's logo (360 steps of 25 ms), until the menu's tune starts.
TEST(GdataMusic, TunesLastThroughTheScreensThatPlayThem) {
  SKIP_WITHOUT_SAMPLE_DATA();
  TDecoded menu;
  ASSERT_TRUE(DecodeOgg(GamePath("gdata\\music\\Menu.ogg"), menu));
  EXPECT_GE(double(menu.Samples.size()) / menu.Rate, 240.0);
  EXPECT_GE(WavSeconds(GamePath("gdata\\music\\Brisk.wav")), 360 * 0.025);
}

} // namespace
