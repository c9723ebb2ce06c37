// Short synthesised music loops: the jingle, the menu, credits, game-over and ending tunes and
// one track per world. One base is also encoded as ogg when Debian's encoder is present.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/sample_data/gdata.h"
#include "tools/writers/wav_writer.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

struct TTune {
  const char* Base;
  std::vector<int> Melody; // semitones above A3, -1 for a rest
  std::vector<int> Bass;   // one note per four melody notes
  double Beat;             // seconds per melody note
  double Bright;           // 0 soft sine .. 1 square-ish
};

double Frequency(int semitone) {
  return 220.0 * std::pow(2.0, semitone / 12.0);
}

double Voice(double phase, double bright) {
  double s = std::sin(phase);
  return (1 - bright) * s + bright * (s >= 0 ? 0.6 : -0.6) + 0.2 * std::sin(2 * phase);
}

std::vector<int16_t> Render(const TTune& t) {
  size_t beat = size_t(t.Beat * kRate);
  std::vector<int16_t> out(beat * t.Melody.size());
  for (size_t n = 0; n < t.Melody.size(); ++n) {
    int bass = t.Bass.empty() ? -1 : t.Bass[(n / 4) % t.Bass.size()];
    for (size_t i = 0; i < beat; ++i) {
      double time = double(i) / kRate, total = double(n * beat + i) / kRate;
      double env = std::exp(-3.0 * time / t.Beat) * std::min(1.0, time * 200);
      double v = 0;
      if (t.Melody[n] >= 0)
        v += 0.45 * env * Voice(2 * kPi * Frequency(t.Melody[n]) * time, t.Bright);
      if (bass >= 0) v += 0.3 * std::sin(2 * kPi * Frequency(bass - 12) * total);
      out[n * beat + i] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 20000));
    }
  }
  return out;
}

const std::vector<TTune> kTunes = {
    {"Brisk", {0, 4, 7, 12, 7, 12, 16, -1}, {0, 7}, 0.18, 0.3},
    {"Menu", {0, 2, 4, 7, 4, 2, 0, -1, 5, 4, 2, 0, 2, -1, 0, -1}, {0, 5, 7, 0}, 0.25, 0.2},
    {"Credits", {7, 9, 11, 12, 11, 9, 7, 4, 5, 7, 9, 7, 5, 4, 2, 0}, {0, 9, 5, 7}, 0.3, 0.1},
    {"Gameover", {12, 11, 9, 7, 5, 4, 2, 0}, {0, -5}, 0.35, 0.4},
    {"Ending", {0, 4, 7, 11, 12, 11, 7, 4, 5, 9, 12, 16, 12, 9, 5, -1}, {0, 5, 7, 0}, 0.28, 0.15},
    {"Track1", {0, 4, 7, 4, 2, 5, 9, 5, 0, 4, 7, 12, 11, 7, 4, 2}, {0, 2, 0, 7}, 0.2, 0.3},
    {"Track2", {7, 7, 9, 7, 12, 11, -1, 7, 7, 9, 7, 14, 12, -1, 4, 5}, {0, 5, 7, 0}, 0.18, 0.5},
    {"Track3", {12, 7, 4, 7, 12, 16, 12, 7, 11, 7, 2, 7, 11, 14, 11, 7}, {0, 7, 5, 7}, 0.22, 0.1},
    {"Track4", {0, 3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 3, 0, -2, 0, -1}, {0, 3, 5, 0}, 0.2, 0.6},
    {"Track5", {4, 7, 9, 12, 9, 7, 4, 2, 4, 7, 9, 7, 4, 2, 0, -1}, {0, 9, 5, 7}, 0.19, 0.35},
    {"Track6", {0, 6, 12, 6, 1, 7, 13, 7, 0, 6, 12, 18, 12, 6, 0, -1}, {0, 6, 1, 6}, 0.24, 0.25},
    {"Track7", {0, 1, 0, -1, 3, 1, 0, -1, 0, 1, 3, 5, 3, 1, 0, -1}, {0, -4, 1, 0}, 0.26, 0.7},
};

// The base that is written as ogg too, so the player's extension order is exercised.
constexpr const char* kOggBase = "Credits";

} // namespace

void WriteMusic(TGdataOut& out) {
  for (const TTune& t : kTunes) {
    const std::string rel = std::string("gdata/music/") + t.Base + ".wav";
    const std::string path = OutputPath(out, rel);
    NoteWritten(out, rel, WriteWavFile(path, Render(t), kRate));
    if (std::string(t.Base) != kOggBase) continue;
    const std::string ogg = path.substr(0, path.size() - 3) + "ogg";
    if (std::system("command -v oggenc >/dev/null 2>&1") != 0) {
      std::fprintf(stderr, "make-gdata: oggenc not found; no ogg track written\n");
      continue;
    }
    const std::string command = "oggenc -Q -s 1 -q 2 -o '" + ogg + "' '" + path + "'";
    NoteWritten(out, std::string("gdata/music/") + t.Base + ".ogg",
                std::system(command.c_str()) == 0);
  }
}
