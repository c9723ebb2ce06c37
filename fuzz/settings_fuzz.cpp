// Restores the settings and the interface lines from a buffer written as "Vorlix.dat", then
// checks that every restored value lies in its range.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "game/form.h"
#include "game/settings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool InRange(int32_t v, int32_t lo, int32_t hi) {
  return v >= lo && v <= hi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFuzzFolder folder;
  static Tvform form;
  folder.Write("Vorlix.dat", data, size);
  form.Settings = TSettings{};
  form.Langu.assign(std::begin(kResourceLines), std::end(kResourceLines));
  RestoreSettings(form, folder.Path("Vorlix.dat"));

  const TSettings& s = form.Settings;
  Check(InRange(s.DisplayWidth, 640, 16384) && InRange(s.DisplayHeight, 480, 16384));
  Check(InRange(s.MusicVolume, 0, 100) && InRange(s.SoundsVolume, 0, 100));
  Check(form.Langu.size() <= 1000);
  size_t characters = 0;
  for (const std::string& line : form.Langu) {
    Check(line.find_first_of("\r\n") == std::string::npos);
    characters += line.size();
  }
  Check(form.Langu.size() == kInterfaceLineCount || characters <= size);
  for (int n = -1; n <= 20; ++n) (void)form.Line(n).size();
  return 0;
}
