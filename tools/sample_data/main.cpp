// make-gdata ROOT: writes the sample data folder "gdata/" and the settings file "Vorlix.dat"
// under ROOT (the folder of the game's executable).

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/sample_data/gdata.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-gdata ROOT\n");
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  TGdataOut out;
  out.Root = argv[1];
  if (out.Root.empty() || out.Root.back() != '/') out.Root += '/';

  // The music takes longest to encode: it is written on threads of its own meanwhile.
  TGdataOut music{out.Root, {}, {}};
  OutputPath(music, "gdata/music/");
  std::jthread musicWriter([&music] { WriteMusic(music); });

  WriteFontSheets(out);
  WriteInterfacePictures(out);
  WriteEffectPictures(out);
  WriteWorldPictures(out);
  WriteSeabedHeights(out);
  WriteModels(out);
  WriteLevels(out);
  WriteSettingsFiles(out);
  musicWriter.join();
  out.Written.insert(out.Written.end(), music.Written.begin(), music.Written.end());
  out.Failed.insert(out.Failed.end(), music.Failed.begin(), music.Failed.end());

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("make-gdata: %zu files in %.2f s\n", out.Written.size(), seconds);
  for (const std::string& f : out.Failed)
    std::fprintf(stderr, "make-gdata: not written: %s\n", f.c_str());
  return out.Failed.empty() ? 0 : 1;
}
