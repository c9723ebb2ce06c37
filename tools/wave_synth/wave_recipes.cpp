/*
 * Renders a fixed set of short sound effects to mono 16-bit samples by pure computation. A recipe
 * function allocates a zeroed float buffer with Silence, mixes tones, noise and bells into it by
 * addition, and in two cases shapes the sum with Multiply. SynthesiseWaves runs the recipes in
 * table order and passes each buffer through ToSamples, which normalises it. Layers may be added
 * in any order, but Multiply has to follow the layers it is meant to shape. Noise starts from
 * fixed seeds, so repeated runs give the same sounds.
 */
#include "tools/wave_synth/wave_recipes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using TBuffer = std::vector<float>;
using TFrequency = std::function<double(double)>; // seconds since the tone began -> Hz

enum class TShape { Sine, Square, Saw };

constexpr double kTwoPi = 2 * std::numbers::pi;

// The length truncates to whole samples: 0.03 s gives 661, not 661.5.
TBuffer Silence(double seconds) {
  return TBuffer(static_cast<size_t>(seconds * kWaveSampleRate));
}

// An exponential sweep from f0 to f1 over dur seconds.
TFrequency Sweep(double f0, double f1, double dur) {
  // Equal times multiply the pitch by equal factors, so 260 to 820 Hz passes about 462 Hz halfway.
  // Both ends must be positive. The clamp holds f1 once dur has passed, which matters when the
  // tone outlasts its sweep.
  return [=](double t) { return f0 * std::pow(f1 / f0, std::min(t / dur, 1.0)); };
}

TFrequency Steady(double f) {
  return [=](double) { return f; };
}

// Phase counts cycles, not radians, and only its fraction matters. Square and saw peak at 0.6 and
// 0.7 against 1 for the sine, so equal amp values don't give equal peaks.
double Wave(TShape shape, double phase) {
  double p = phase - std::floor(phase);
  switch (shape) {
  case TShape::Sine:
    return std::sin(kTwoPi * p);
  case TShape::Square:
    return p < 0.5 ? 0.6 : -0.6;
  case TShape::Saw:
    return (2 * p - 1) * 0.7;
  }
  return 0;
}

// A 4 ms attack, then an exponential decay of rate per second, silent after dur.
double Envelope(double t, double dur, double decay) {
  if (t < 0 || t >= dur) return 0;
  double attack = std::min(1.0, t / 0.004);
  // The last 10 ms ramp down to zero, so even a tone with decay 0 ends without a step. In very
  // short sounds both ramps overlap: with dur 0.004, the value at 2 ms is 0.5 * 0.2 = 0.1 before
  // decay.
  double release = std::min(1.0, (dur - t) / 0.01);
  return attack * release * std::exp(-decay * t);
}

void AddTone(TBuffer& b, double start, double dur, const TFrequency& freq, TShape shape, double amp,
             double decay) {
  double phase = 0;
  size_t first = static_cast<size_t>(start * kWaveSampleRate);
  size_t count = static_cast<size_t>(dur * kWaveSampleRate);
  // The second test cuts off whatever would run past the end of the buffer; the buffer never
  // grows.
  for (size_t i = 0; i < count && first + i < b.size(); ++i) {
    double t = static_cast<double>(i) / kWaveSampleRate;
    b[first + i] += static_cast<float>(amp * Envelope(t, dur, decay) * Wave(shape, phase));
    // Summing the frequency sample by sample keeps the wave continuous while the pitch moves.
    // Using freq(t) * t instead would bend a sweep to the wrong pitches.
    phase += freq(t) / kWaveSampleRate;
  }
}

// White noise through a one-pole low-pass (smooth 1 = unfiltered, small = rumble).
void AddNoise(TBuffer& b, double start, double dur, double amp, double decay, double smooth,
              uint32_t seed = 1) {
  size_t first = static_cast<size_t>(start * kWaveSampleRate);
  size_t count = static_cast<size_t>(dur * kWaveSampleRate);
  double y = 0;
  for (size_t i = 0; i < count && first + i < b.size(); ++i) {
    // A xorshift generator: the seed must not be 0, because it would then stay 0 and yield a
    // constant instead of noise.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
    y += smooth * (white - y);
    double t = static_cast<double>(i) / kWaveSampleRate;
    // Low-pass filtering weakens the noise; dividing by the root of smooth restores roughly the
    // same level, for example a gain of 5 at 0.04. So smooth must be above 0.
    b[first + i] += static_cast<float>(amp * Envelope(t, dur, decay) * y / std::sqrt(smooth));
  }
}

// A struck bell: inharmonic partials, the higher ones dying sooner.
void AddBell(TBuffer& b, double start, double f, double dur, double decay) {
  // With f = 330 and decay 3, the second partial sounds at 910.8 Hz and decays at rate 6.
  const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  const double amps[] = {1.0, 0.5, 0.25, 0.12};
  for (int k = 0; k < 4; ++k)
    AddTone(b, start, dur, Steady(f * ratios[k]), TShape::Sine, amps[k], decay * (1 + k));
}

// The gain function receives seconds from the start of the buffer, not from the start of a layer.
void Multiply(TBuffer& b, const std::function<double(double)>& gain) {
  for (size_t i = 0; i < b.size(); ++i)
    b[i] *= static_cast<float>(gain(static_cast<double>(i) / kWaveSampleRate));
}

std::vector<int16_t> ToSamples(const TBuffer& b) {
  // The tiny starting peak avoids a division by zero for a silent buffer.
  float peak = 1e-6f;
  for (float v : b) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> out(b.size());
  // The loudest sample lands at about 26214, 80% of full scale. Amplitudes in a recipe therefore
  // only set the balance between its layers, not the final loudness.
  for (size_t i = 0; i < b.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(b[i] / peak * 0.8f * 32767));
  return out;
}

TBuffer Jump() {
  TBuffer b = Silence(0.2);
  AddTone(b, 0, 0.2, Sweep(260, 820, 0.2), TShape::Sine, 1, 10);
  // Both ends are half those of the sine sweep, so this layer stays exactly an octave below it.
  AddTone(b, 0, 0.2, Sweep(130, 410, 0.2), TShape::Square, 0.25, 14);
  return b;
}

TBuffer Lick() {
  TBuffer b = Silence(0.14);
  AddNoise(b, 0, 0.14, 0.5, 22, 0.3, 7);
  AddTone(b, 0, 0.14, Sweep(1400, 500, 0.14), TShape::Sine, 0.6, 18);
  return b;
}

TBuffer Shpok() {
  TBuffer b = Silence(0.18);
  // The sweep ends after 0.16 s, and the remaining 20 ms hold 70 Hz.
  AddTone(b, 0, 0.18, Sweep(420, 70, 0.16), TShape::Sine, 1, 16);
  AddNoise(b, 0, 0.025, 0.7, 150, 0.9, 3);
  return b;
}

TBuffer Chpok() {
  TBuffer b = Silence(0.11);
  AddTone(b, 0, 0.11, Sweep(900, 220, 0.1), TShape::Sine, 1, 28);
  AddNoise(b, 0, 0.015, 0.6, 200, 1.0, 5);
  return b;
}

TBuffer Dam() {
  TBuffer b = Silence(0.36);
  AddNoise(b, 0, 0.36, 0.8, 10, 0.5, 11);
  AddTone(b, 0, 0.36, Sweep(140, 60, 0.3), TShape::Square, 0.5, 9);
  return b;
}

TBuffer Dam2() {
  TBuffer b = Silence(0.26);
  AddNoise(b, 0, 0.26, 0.7, 14, 0.08, 13);
  AddTone(b, 0, 0.26, Sweep(90, 50, 0.26), TShape::Sine, 0.8, 12);
  return b;
}

TBuffer Clack() {
  TBuffer b = Silence(0.08);
  AddTone(b, 0, 0.025, Sweep(1600, 1200, 0.025), TShape::Square, 1, 80);
  // The second knock starts 20 ms after the first has ended.
  AddTone(b, 0.045, 0.03, Sweep(1500, 1000, 0.03), TShape::Square, 0.8, 80);
  return b;
}

TBuffer Door() {
  TBuffer b = Silence(0.7);
  AddTone(b, 0, 0.7, Sweep(140, 320, 0.7), TShape::Saw, 1, 1.5);
  AddNoise(b, 0, 0.7, 0.3, 3, 0.1, 17);
  // The gain swings between 0.4 and 1.0 twelve times a second.
  Multiply(b, [](double t) { return 0.7 + 0.3 * std::sin(kTwoPi * 12 * t); });
  return b;
}

TBuffer Dong() {
  TBuffer b = Silence(1.2);
  AddBell(b, 0, 330, 1.2, 3);
  return b;
}

TBuffer Bon() {
  TBuffer b = Silence(0.17);
  AddTone(b, 0, 0.07, Steady(880), TShape::Sine, 1, 12);
  // Starts 10 ms before the first note ends, so its attack covers that note's release.
  AddTone(b, 0.06, 0.11, Steady(1320), TShape::Sine, 1, 15);
  return b;
}

TBuffer Finish() {
  TBuffer b = Silence(0.75);
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  for (int k = 0; k < 4; ++k) {
    // The last note starts at 0.3 s and fills the buffer to 0.75 s; the earlier ones overlap their
    // successor by 20 ms.
    double dur = k == 3 ? 0.45 : 0.12;
    AddTone(b, 0.1 * k, dur, Steady(notes[k]), TShape::Sine, 0.8, 4);
    AddTone(b, 0.1 * k, dur, Steady(notes[k]), TShape::Square, 0.2, 6);
  }
  return b;
}

TBuffer Ding() {
  TBuffer b = Silence(0.5);
  AddBell(b, 0, 1568, 0.5, 7);
  return b;
}

TBuffer Eat() {
  TBuffer b = Silence(0.1);
  AddNoise(b, 0, 0.1, 1, 20, 0.6, 19);
  // Each 25 ms period has a loud half and a half at one fifth, which makes four bursts in 0.1 s.
  Multiply(b, [](double t) { return std::fmod(t * 40, 1.0) < 0.5 ? 1.0 : 0.2; });
  return b;
}

TBuffer Exp() {
  TBuffer b = Silence(1.0);
  AddNoise(b, 0, 1.0, 1, 3.5, 0.04, 23);
  AddNoise(b, 0, 0.3, 0.5, 12, 0.4, 29);
  return b;
}

TBuffer Click() {
  TBuffer b = Silence(0.03);
  AddTone(b, 0, 0.03, Steady(2200), TShape::Sine, 1, 150);
  AddNoise(b, 0, 0.004, 0.5, 0, 1.0, 31);
  return b;
}

TBuffer Shark() {
  TBuffer b = Silence(4.0);
  // The pitch swings between 350 and 850 Hz, five full swings in the 4 seconds.
  auto siren = [](double t) { return 600 + 250 * std::sin(kTwoPi * 1.25 * t); };
  AddTone(b, 0, 4.0, siren, TShape::Sine, 1, 0);
  // Capturing by reference is enough here, since AddTone finishes calling the function before it
  // returns.
  AddTone(
      b, 0, 4.0, [&](double t) { return 3 * siren(t); }, TShape::Sine, 0.3, 0);
  return b;
}

TBuffer Special() {
  TBuffer b = Silence(0.55);
  auto rise = Sweep(400, 1600, 0.5);
  AddTone(
      b, 0, 0.55, [&](double t) { return rise(t) * (1 + 0.03 * std::sin(kTwoPi * 9 * t)); },
      TShape::Sine, 1, 3);
  // This layer runs at 1.5 times the plain rise, without the 3% wobble of the first.
  AddTone(
      b, 0, 0.55, [&](double t) { return 1.5 * rise(t); }, TShape::Sine, 0.4, 4);
  return b;
}

TBuffer Laser() {
  TBuffer b = Silence(0.28);
  AddTone(b, 0, 0.28, Sweep(2200, 260, 0.28), TShape::Square, 1, 8);
  return b;
}

TBuffer Camera() {
  TBuffer b = Silence(0.2);
  AddNoise(b, 0, 0.02, 1, 150, 0.8, 37);
  AddNoise(b, 0.09, 0.04, 0.8, 120, 0.6, 41);
  AddTone(b, 0.09, 0.04, Steady(3000), TShape::Sine, 0.2, 100);
  return b;
}

} // namespace

std::vector<TWaveRecipe> SynthesiseWaves() {
  // The table order is the order of the returned waves.
  const std::pair<const char*, TBuffer (*)()> recipes[] = {
      {"Jump", Jump},       {"Lick", Lick},   {"Shpok", Shpok},   {"Chpok", Chpok},
      {"Dam", Dam},         {"Dam2", Dam2},   {"Clack", Clack},   {"Door", Door},
      {"Dong", Dong},       {"Bon", Bon},     {"Finish", Finish}, {"Ding", Ding},
      {"Eat", Eat},         {"Exp", Exp},     {"Click", Click},   {"Shark", Shark},
      {"Special", Special}, {"Laser", Laser}, {"Camera", Camera}};
  std::vector<TWaveRecipe> waves;
  for (const auto& [name, make] : recipes) waves.push_back({name, ToSamples(make())});
  return waves;
}
