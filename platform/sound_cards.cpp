/*
 * Scans a device folder for an ALSA playback node by name; a folder that cannot be opened counts
 * as having none.
 */
#include "platform/sound_cards.h"

#include <string>

bool HasAlsaPlaybackDevice(const std::filesystem::path& deviceFolder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(deviceFolder, ec)) {
    const std::string name = entry.path().filename().string();
    // pcmC0D0p passes, the capture node pcmC0D0c does not.
    if (name.starts_with("pcmC") && name.ends_with("p")) return true;
  }
  return false;
}
