// The settings file "Vorlix.dat" beside the game and the interface texts "gdata/langu.dat".

#include <string>

#include "tools/gdata/gdata.h"

namespace {

// Order matters: an entry's index is its Item number and its line in langu.dat, so "Pause" is
// Item0 and "Load saved game" is Item16. The size is repeated in the Count line and in the loop
// below, and all three must change together.
const char* const kInterfaceLines[17] = {
    "Pause",
    "Continue",
    "Save&Exit",
    "End game",
    "Vorli",
    "Score",
    "Congratulations!",
    "You got",
    "place in highscores!",
    "Name",
    "Locked",
    "st",
    "nd",
    "rd",
    "th",
    "Level",
    "Load saved game",
};

} // namespace

void WriteSettingsFiles(TGdataOut& out) {
  // The langu_Lines section has to stay last, because the loop appends its Item lines straight to
  // the end of this text.
  std::string ini = "[Vorlix settings]\n"
                    "ddraw_DisplayWidth=1152\n"
                    "ddraw_DisplayHeight=864\n"
                    "ddraw_DisplayBitCount=32\n"
                    "ddraw_DisplayFixedBitCount=True\n"
                    "ddraw_DisplayFixedRatio=True\n"
                    "ddraw_DisplayFixedSize=False\n"
                    "Texquality_Tag=0\n"
                    "Motblur_Tag=0\n"
                    "Smoothing_Tag=0\n"
                    "Plamusic_Tag=1\n"
                    "Plasound_Tag=1\n"
                    "t_musicvolume_Position=80\n"
                    "t_soundsvolume_Position=80\n"
                    "FormVersion=0\n"
                    "\n"
                    "[Vorlix settings.langu_Lines]\n"
                    "Count=17\n";
  std::string lines;
  // One pass fills both texts, which keeps their wording and order the same.
  for (int i = 0; i < 17; ++i) {
    ini += "Item" + std::to_string(i) + "=" + kInterfaceLines[i] + "\n";
    lines += std::string(kInterfaceLines[i]) + "\n";
  }
  WriteText(out, "Vorlix.dat", ini);
  WriteText(out, "gdata/langu.dat", lines);
}
