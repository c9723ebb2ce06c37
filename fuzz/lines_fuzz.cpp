// Reads a buffer as the interface-text file "gdata/langu.dat" and checks the lines: none holds a
// line break, and together they hold no more characters than the file.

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFuzzFolder folder;
  static Tvform form;
  folder.Write("gdata/langu.dat", data, size);
  Check(LoadInterfaceLines(form, folder.Path("gdata/langu.dat")));
  size_t characters = 0;
  for (const std::string& line : form.Langu) {
    Check(line.find_first_of("\r\n") == std::string::npos);
    characters += line.size();
  }
  Check(characters + form.Langu.size() <= size + 1 && form.Langu.size() <= size);
  for (int n = -1; n <= 20; ++n) (void)form.Line(n).size();
  return 0;
}
