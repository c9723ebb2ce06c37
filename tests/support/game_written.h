#pragma once
// The files that the game itself writes into its folders, which no test may share with another.

#include <filesystem>
#include <string>

// The high scores and what is set aside of them, the quick save (each with its temporaries) and
// the screenshots.
inline bool WrittenByTheGame(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  auto starts = [&name](const char* head) { return name.rfind(head, 0) == 0; };
  return starts("scores.dat") || starts("quick.vsv") ||
         (starts("Screen") && file.extension() == ".bmp");
}
