#pragma once
// The game's 19 sound effects, synthesised: short, distinct sounds for each name; "Shark" is a
// siren of several seconds that the game stops itself.

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kWaveSampleRate = 22050;

struct TWaveRecipe {
  std::string Name;
  std::vector<int16_t> Samples; // mono
};

std::vector<TWaveRecipe> SynthesiseWaves();
