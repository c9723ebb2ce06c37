#pragma once
// The level target's input: one buffer holding a game start and a level's three files.
//   byte 0: hero (taken 1..7), byte 1: difficulty (taken 0..2), byte 2: joystick bits held
//   bytes 3..6: unit file size, 7..10: bonus file size (little-endian; cut to what follows)
//   then the unit file, the bonus file, and the rest is the board file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TLevelInput {
  uint8_t Hero = 1, Difficulty = 0, Joystick = 0;
  std::vector<uint8_t> Units, Bonuses, Board;
};

constexpr size_t kLevelInputHeader = 11;

inline TLevelInput UnpackLevelInput(const uint8_t* data, size_t size) {
  TLevelInput in;
  if (size < kLevelInputHeader) return in;
  in.Hero = static_cast<uint8_t>(1 + data[0] % 7);
  in.Difficulty = static_cast<uint8_t>(data[1] % 3);
  in.Joystick = data[2];
  auto u32 = [&](size_t at) {
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
           uint32_t(data[at + 3]) << 24;
  };
  const uint8_t* p = data + kLevelInputHeader;
  size_t left = size - kLevelInputHeader;
  auto take = [&](size_t n) {
    n = std::min(n, left);
    std::vector<uint8_t> part(p, p + n);
    p += n;
    left -= n;
    return part;
  };
  in.Units = take(u32(3));
  in.Bonuses = take(u32(7));
  in.Board = take(left);
  return in;
}

inline std::vector<uint8_t> PackLevelInput(const TLevelInput& in) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(in.Hero - 1), in.Difficulty, in.Joystick};
  for (size_t n : {in.Units.size(), in.Bonuses.size()})
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(n >> (8 * k)));
  for (const auto* part : {&in.Units, &in.Bonuses, &in.Board})
    out.insert(out.end(), part->begin(), part->end());
  return out;
}
