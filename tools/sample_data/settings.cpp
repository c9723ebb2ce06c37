// The settings file "Vorlix.dat" beside the game and the interface texts "gdata/langu.dat".

#include <string>

#include "game/form.h"
#include "tools/sample_data/gdata.h"

namespace {

// The place line joins "You got 1", "st" and line 8 with no blank of its own, so the sample
// texts carry it at the start of line 8.
std::string SampleLine(int i) {
  return i == 8 ? std::string(" ") + kResourceLines[i] : kResourceLines[i];
}

} // namespace

void WriteSettingsFiles(TGdataOut& out) {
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
  for (int i = 0; i < kInterfaceLineCount; ++i) {
    ini += "Item" + std::to_string(i) + "=" + SampleLine(i) + "\n";
    lines += SampleLine(i) + "\n";
  }
  WriteText(out, "Vorlix.dat", ini);
  WriteText(out, "gdata/langu.dat", lines);
}
