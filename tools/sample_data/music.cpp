// Synthesised music: the maker's jingle as a wav, and the menu, credits, game-over and ending
// tunes and one track per world as ogg tracks of a minute or more. Tracks do not loop by
// themselves: the game starts a track again up to a second after it ends, so a long track keeps
// that gap small.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/sample_data/gdata.h"
#include "tools/sample_data/ogg_out.h"
#include "tools/writers/wav_writer.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;
constexpr double kFadeSeconds = 0.25;
// A track the game restarts: a second's gap in a minute. The credits and the ending play their
// tune once, so it lasts as long as they do (seven pages of about 14 s; the ending's picture,
// closing scroll and last fade about 128 s). The menu's tune goes on through the set-up
// screens, where nothing restarts it, so it lasts minutes. The jingle plays through the maker's
// logo (9 s), until the menu's tune takes over.
constexpr double kTrackSeconds = 60, kCreditsSeconds = 100, kEndingSeconds = 130;
constexpr double kMenuSeconds = 245, kJingleSeconds = 8.5;
constexpr float kOggQuality = 0.0f;
// The form of a track: the phrase's transposition in each section, in semitones.
constexpr int kForm[8] = {0, 0, 5, 0, 7, 5, 0, 0};

struct TTune {
  const char* Base;
  std::vector<int> Melody; // semitones above A3, -1 for a rest
  std::vector<int> Bass;   // one note per four melody notes
  double Beat;             // seconds per melody note
  double Bright;           // 0 soft sine .. 1 square-ish
  double Seconds;          // at least
  bool Jingle = false;     // written as wav, louder, without the beat's ticks or a fade
};

double Frequency(int semitone) {
  return 220.0 * std::pow(2.0, semitone / 12.0);
}

// A sine and cosine advanced sample by sample by rotation: far cheaper than a sine per sample.
struct TOscillator {
  double Sin, Cos, StepSin, StepCos;
  TOscillator(double frequency, double startSeconds) {
    const double start = 2 * kPi * frequency * startSeconds, step = 2 * kPi * frequency / kRate;
    Sin = std::sin(start);
    Cos = std::cos(start);
    StepSin = std::sin(step);
    StepCos = std::cos(step);
  }
  void Advance() {
    const double s = Sin * StepCos + Cos * StepSin;
    Cos = Cos * StepCos - Sin * StepSin;
    Sin = s;
  }
};

// The melody's voice from the oscillator's sine: a sine bent toward a square, plus an octave.
double Voice(const TOscillator& o, double bright) {
  return (1 - bright) * o.Sin + bright * (o.Sin >= 0 ? 0.6 : -0.6) + 0.2 * 2 * o.Sin * o.Cos;
}

struct TNote {
  int Melody, Bass; // -1 for none
  size_t Length;    // in samples
  bool Accent;
};

// The phrase repeated through the form until the track is long enough, then the key note held.
std::vector<TNote> Score(const TTune& t) {
  const size_t beat = size_t(t.Beat * kRate);
  const size_t notes = t.Melody.size();
  const size_t sections = size_t(std::ceil(t.Seconds / (t.Beat * notes)));
  std::vector<TNote> score;
  for (size_t s = 0; s < sections; ++s) {
    const int shift = kForm[s % 8];
    const bool reversed = s % 4 == 3;
    for (size_t n = 0; n < notes; ++n) {
      int m = t.Melody[reversed ? notes - 1 - n : n];
      int bass = t.Bass.empty() ? -1 : t.Bass[(n / 4) % t.Bass.size()];
      score.push_back({m < 0 ? -1 : m + shift, bass < 0 ? -1 : bass + shift, beat, n % 4 == 0});
    }
  }
  score.push_back({t.Melody[0], t.Bass.empty() ? -1 : t.Bass[0], 4 * beat, true});
  return score;
}

std::vector<int16_t> Render(const TTune& t) {
  const std::vector<TNote> score = Score(t);
  size_t total = 0;
  for (const TNote& n : score) total += n.Length;
  std::vector<int16_t> out(total);
  const double gain = t.Jingle ? 20000 : 9000;
  uint32_t noise = 12345;
  size_t at = 0;
  for (const TNote& n : score) {
    const double length = double(n.Length) / kRate;
    TOscillator melody(n.Melody < 0 ? 0 : Frequency(n.Melody), 0);
    TOscillator bass(n.Bass < 0 ? 0 : Frequency(n.Bass - 12), double(at) / kRate);
    const double decay = std::exp(-3.0 / (std::min(length, t.Beat) * kRate));
    const double tickDecay = std::exp(-70.0 / kRate);
    double env = 1, tick = n.Accent ? 0.16 : 0.08;
    for (size_t i = 0; i < n.Length; ++i, ++at) {
      double v = 0;
      if (n.Melody >= 0)
        v += 0.45 * env * std::min(1.0, i * 200.0 / kRate) * Voice(melody, t.Bright);
      if (n.Bass >= 0) v += 0.3 * bass.Sin;
      if (!t.Jingle) {
        noise = noise * 1664525u + 1013904223u;
        v += tick * ((noise >> 8) / double(1 << 24) * 2 - 1);
        const double left = double(total - at) / kRate;
        if (left < kFadeSeconds) v *= left / kFadeSeconds;
      }
      out[at] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * gain));
      melody.Advance();
      bass.Advance();
      env *= decay;
      tick *= tickDecay;
    }
  }
  return out;
}

const std::vector<TTune> kTunes = {
    {"Brisk", {0, 4, 7, 12, 7, 12, 16, -1}, {0, 7}, 0.18, 0.3, kJingleSeconds, true},
    {"Menu",
     {0, 2, 4, 7, 4, 2, 0, -1, 5, 4, 2, 0, 2, -1, 0, -1},
     {0, 5, 7, 0},
     0.25,
     0.2,
     kMenuSeconds},
    {"Credits",
     {7, 9, 11, 12, 11, 9, 7, 4, 5, 7, 9, 7, 5, 4, 2, 0},
     {0, 9, 5, 7},
     0.3,
     0.1,
     kCreditsSeconds},
    {"Gameover", {12, 11, 9, 7, 5, 4, 2, 0}, {0, -5}, 0.35, 0.4, kTrackSeconds},
    {"Ending",
     {0, 4, 7, 11, 12, 11, 7, 4, 5, 9, 12, 16, 12, 9, 5, -1},
     {0, 5, 7, 0},
     0.28,
     0.15,
     kEndingSeconds},
    {"Track1",
     {0, 4, 7, 4, 2, 5, 9, 5, 0, 4, 7, 12, 11, 7, 4, 2},
     {0, 2, 0, 7},
     0.2,
     0.3,
     kTrackSeconds},
    {"Track2",
     {7, 7, 9, 7, 12, 11, -1, 7, 7, 9, 7, 14, 12, -1, 4, 5},
     {0, 5, 7, 0},
     0.18,
     0.5,
     kTrackSeconds},
    {"Track3",
     {12, 7, 4, 7, 12, 16, 12, 7, 11, 7, 2, 7, 11, 14, 11, 7},
     {0, 7, 5, 7},
     0.22,
     0.1,
     kTrackSeconds},
    {"Track4",
     {0, 3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 3, 0, -2, 0, -1},
     {0, 3, 5, 0},
     0.2,
     0.6,
     kTrackSeconds},
    {"Track5",
     {4, 7, 9, 12, 9, 7, 4, 2, 4, 7, 9, 7, 4, 2, 0, -1},
     {0, 9, 5, 7},
     0.19,
     0.35,
     kTrackSeconds},
    {"Track6",
     {0, 6, 12, 6, 1, 7, 13, 7, 0, 6, 12, 18, 12, 6, 0, -1},
     {0, 6, 1, 6},
     0.24,
     0.25,
     kTrackSeconds},
    {"Track7",
     {0, 1, 0, -1, 3, 1, 0, -1, 0, 1, 3, 5, 3, 1, 0, -1},
     {0, -4, 1, 0},
     0.26,
     0.7,
     kTrackSeconds},
};

// The game tries wav, then ogg, then mp3: a track's other files are removed so that the one
// written here is the one it plays.
void RemoveOtherFiles(const std::string& base, const char* keep) {
  for (const char* ext : {"wav", "ogg", "mp3"}) {
    std::error_code ec;
    if (std::string(ext) != keep) std::filesystem::remove(base + ext, ec);
  }
}

const char* Extension(const TTune& t) {
  return t.Jingle ? "wav" : "ogg";
}

bool WriteTune(const TTune& t, const std::string& path) {
  RemoveOtherFiles(path.substr(0, path.size() - 3), Extension(t));
  const std::vector<int16_t> samples = Render(t);
  return t.Jingle ? WriteWavFile(path, samples, kRate)
                    : WriteOggFile(path, samples, kRate, kOggQuality);
}

} // namespace

void WriteMusic(TGdataOut& out) {
  std::vector<std::string> names, paths;
  for (const TTune& t : kTunes) {
    names.push_back(std::string("gdata/music/") + t.Base + "." + Extension(t));
    paths.push_back(OutputPath(out, names.back()));
  }
  // Each tune renders and encodes on its own thread; the results are noted in tune order.
  std::vector<char> written(kTunes.size());
  {
    std::vector<std::jthread> workers;
    for (size_t i = 0; i < kTunes.size(); ++i)
      workers.emplace_back([&, i] { written[i] = WriteTune(kTunes[i], paths[i]); });
  }
  for (size_t i = 0; i < kTunes.size(); ++i) NoteWritten(out, names[i], written[i] != 0);
}
