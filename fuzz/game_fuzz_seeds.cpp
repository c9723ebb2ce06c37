// game_fuzz_seeds SAMPLE OUT: writes the seed corpora of the game-file fuzz targets from the
// sample data folder SAMPLE (the one holding Vorlix.dat and gdata/) into OUT/scores, settings,
// lines, heightmap, level and quicksave.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/level_input.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/program.h"
#include "game/random.h"
#include "game/saves.h"
#include "game/scores.h"
#include "platform/byte_file.h"
#include "tools/writers/bmp_writer.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (WriteFileReplacing(path, bytes.data(), bytes.size())) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

bool CopySample(const std::string& sample, const char* relative, const std::string& to) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(sample + relative, bytes)) {
    std::fprintf(stderr, "cannot read %s%s\n", sample.c_str(), relative);
    return false;
  }
  return Save(to, bytes);
}

// Copies the record's memory image, so the seeds follow the struct layout and byte order of the
// build that writes them.
std::vector<uint8_t> Bytes(const TScores& t) {
  const auto* p = reinterpret_cast<const uint8_t*>(&t);
  return std::vector<uint8_t>(p, p + sizeof t);
}

bool ScoreSeeds(const std::string& dir) {
  TScores t{};
  bool ok = Save(dir + "empty", Bytes(t)) && Save(dir + "short", {3, 0, 0, 0});
  t.BestLevel = 14;
  // The hex escapes end at 'l' and 'v' because these are not hex digits; a letter from a to f
  // there would become part of the escape.
  const char* names[] = {"Vorli", "Ann", "\xe9l\xe8ve", "0123456789ABCDE", "Zed"};
  // Scores rise from 1000 to 12000, so each insert beats those before it, and the five names
  // repeat in turn.
  for (int i = 0; i < 12; ++i) InsertHighScore(t, names[i % 5], 1000 * (i + 1));
  std::vector<uint8_t> full = Bytes(t);
  ok = ok && Save(dir + "full", full);
  // Low byte first: 0x1f * 256 + 0x40 = 8000, equal to the score inserted above for i = 7.
  const uint8_t entered[] = {0x40, 0x1f, 0, 0, 'N', 'e', 'w'}; // score 8000, name
  full.insert(full.end(), std::begin(entered), std::end(entered));
  return ok && Save(dir + "full-insert", full);
}

bool HeightMapSeeds(const std::string& sample, const std::string& dir) {
  TBmpPicture p{5, 3, {}};
  // Three bytes per pixel make 45 values, which wrap at 256: i = 15 gives 255 and i = 16 gives 16.
  // A row takes 15 bytes, not a multiple of the four that BMP rows are padded to.
  for (int i = 0; i < 5 * 3 * 3; ++i) p.Pixels.push_back(static_cast<uint8_t>(i * 17));
  std::vector<uint8_t> small;
  return CopySample(sample, "gdata/height.kvt", dir + "height.kvt") && EncodeBmp(p, small) &&
         Save(dir + "small.bmp", small);
}

// The result of the read is not checked here; LevelSeeds goes by whether the bytes are empty.
std::vector<uint8_t> LevelFile(const std::string& sample, int n, const char* ext) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(sample + "gdata/levels/level" + std::to_string(n) + ext, bytes);
  return bytes;
}

// Each sample level as a game start, and the game it becomes after some steps as a quick save.
bool LevelSeeds(const std::string& sample, const std::string& levels, const std::string& saves) {
  bool ok = true;
  for (int n = 1; n <= 14; ++n) {
    TLevelInput in;
    // Heroes run from 1 to 7 and start over at level 8; difficulties go 1, 2, 0, and odd and even
    // levels hold the joystick differently.
    in.Hero = static_cast<uint8_t>(1 + (n - 1) % 7);
    in.Difficulty = static_cast<uint8_t>(n % 3);
    in.Joystick = static_cast<uint8_t>(n % 2 ? 0x11 : 0x26);
    in.Units = LevelFile(sample, n, ".vun");
    in.Bonuses = LevelFile(sample, n, ".vbn");
    in.Board = LevelFile(sample, n, ".vlv");
    // A level needs units and a board to become a seed; bonuses may be absent. Skipping one does
    // not count as a failure.
    if (in.Units.empty() || in.Board.empty()) continue;
    ok = ok && Save(levels + "level" + std::to_string(n), PackLevelInput(in));

    // A new form for each level keeps the state of one game out of the next.
    auto form = std::make_unique<Tvform>();
    Tvform& f = *form;
    f.ExeDir = sample;
    RandSeed = static_cast<uint32_t>(n);
    const TInputState input{{}, in.Joystick};
    // The lambda refers to the local input, so it must not be called after this pass of the loop.
    f.Services.PollInput = [&input] { return input; };
    f.World->GameState = TGameState::FrontEnd;
    f.World->Hero = in.Hero;
    f.World->Difficulty = in.Difficulty;
    f.Scores.BestLevel = 14;
    f.ChosenLevel = n;
    StartChosenLevel(f);
    // Play grows with the level, from 40 steps for level 1 to 560 for level 14, so the quick saves
    // are taken at different depths of a game.
    for (int i = 0; i < 40 * n; ++i) dtimerTimer(f, 25);
    // A game that is no longer playable after these steps gives no quick save, and that is not an
    // error.
    if (IsPlayableWorld(*f.World))
      ok = ok && WriteWorldRecord(*f.World, saves + "save" + std::to_string(n));
  }
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SAMPLE OUT\n", argv[0]);
    return 2;
  }
  // The helpers join paths by plain concatenation, so both folders need their trailing slash.
  const std::string sample = std::string(argv[1]) + "/", out = std::string(argv[2]) + "/";
  for (const char* name : {"scores", "settings", "lines", "heightmap", "level", "quicksave"})
    std::filesystem::create_directories(out + name);
  // The first set that fails stops the later ones and gives exit code 1; seeds already written
  // stay in place.
  const bool ok = ScoreSeeds(out + "scores/") &&
                  CopySample(sample, "Vorlix.dat", out + "settings/Vorlix.dat") &&
                  CopySample(sample, "gdata/langu.dat", out + "lines/langu.dat") &&
                  HeightMapSeeds(sample, out + "heightmap/") &&
                  LevelSeeds(sample, out + "level/", out + "quicksave/");
  return ok ? 0 : 1;
}
