/*
 * Turns the keys the mind means into the keys held, drawing slips at new choices and tongue delays
 * at fresh presses from one seeded generator.
 */
#include "human/hand.h"

namespace {

// The eight directions round the compass.
constexpr TKeys kCompass[8] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                               {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

} // namespace

THand::THand(uint32_t seed, const TPilotProfile& profile)
    : chance_(seed), slipChance_(profile.SlipChance), tongueLateMost_(profile.TongueLateMost) {}

TKeys THand::Hold(const TKeys& meant, bool newChoice) {
  if (newChoice) arrows_ = Slip(meant);
  // A wait is drawn only when the tongue key goes from up to down: a wait of 2 gives two steps
  // without it, then the press.
  if (meant.Tongue && !tongueMeant_)
    tongueWait_ =
        tongueLateMost_ > 0 ? std::uniform_int_distribution<int>(0, tongueLateMost_)(chance_) : 0;
  tongueMeant_ = meant.Tongue;
  const bool tongue = meant.Tongue && tongueWait_ == 0;
  if (meant.Tongue && tongueWait_ > 0) --tongueWait_;
  return {arrows_.Dx, arrows_.Dz, tongue};
}

TKeys THand::Slip(TKeys keys) {
  if (keys.Dx == 0 && keys.Dz == 0) return keys;
  if (std::uniform_real_distribution<double>(0, 1)(chance_) >= slipChance_) return keys;
  int at = 0;
  while (kCompass[at].Dx != keys.Dx || kCompass[at].Dz != keys.Dz) ++at;
  // Seven steps on modulo 8 is one step back, so index 0 turns to 1 or 7.
  const int turn = std::uniform_int_distribution<int>(0, 1)(chance_) == 1 ? 1 : 7;
  keys.Dx = kCompass[(at + turn) % 8].Dx;
  keys.Dz = kCompass[(at + turn) % 8].Dz;
  return keys;
}
