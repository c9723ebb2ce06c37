// Reads a buffer as "gdata/scores.dat", enters a score as a game over does (into the file), closes
// and reads the file again. A table the load accepts must be the file's bytes over the empty
// table; a refused one must have gone aside whole with one message; every table in memory must
// stay valid, and the table after the score must read back equal without a message. Bytes
// 2612..2615 of the input (beyond the table, which the load ignores) are the entered score, the
// bytes after them the entered name. A refused table is replaced by the empty one at once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "game/form.h"
#include "game/scores.h"
#include "platform/byte_file.h"

namespace {

constexpr size_t kTable = sizeof(TScores);

void Check(bool ok) {
  if (!ok) std::abort();
}

struct TTarget {
  TFuzzFolder Folder;
  Tvform Form;
  int Messages = 0;

  TTarget() {
    Form.ExeDir = Folder.Dir();
    Form.Services.ShowMessage = [this](const std::string&) { ++Messages; };
  }

  void Load() {
    Form.Scores = TScores{};
    Form.ScoresRead = 0;
    Messages = 0;
    LoadScores(Form);
    Check(Form.ScoresRead == 1 && IsValidScoreTable(Form.Scores));
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TTarget t;
  const std::string path = t.Folder.Path("gdata/scores.dat");
  t.Folder.Write("gdata/scores.dat", data, size);
  t.Load();

  TScores expected{};
  if (size > 0) std::memcpy(&expected, data, std::min(size, kTable));
  if (t.Messages == 0) {
    Check(std::memcmp(&t.Form.Scores, &expected, kTable) == 0);
  } else {
    Check(t.Messages == 1 && !IsValidScoreTable(expected));
    const TScores empty{};
    Check(std::memcmp(&t.Form.Scores, &empty, kTable) == 0);
    std::vector<uint8_t> aside, written;
    Check(ReadWholeFile(path + ".bad", aside));
    Check(aside.size() == size && (size == 0 || std::memcmp(aside.data(), data, size) == 0));
    Check(ReadWholeFile(path, written) && written.size() == kTable);
    Check(std::memcmp(written.data(), &empty, kTable) == 0);
    std::remove((path + ".bad").c_str());
  }

  int32_t score = static_cast<int32_t>(size);
  if (size >= kTable + 4) std::memcpy(&score, data + kTable, 4);
  const std::string name = size > kTable + 4
                               ? std::string(reinterpret_cast<const char*>(data) + kTable + 4,
                                             std::min<size_t>(size - kTable - 4, 40))
                               : std::string("Vorli");
  const int messages = t.Messages;
  const int32_t place = RecordHighScore(t.Form, name, score);
  Check(place >= 0 && place <= 10 && IsValidScoreTable(t.Form.Scores));
  Check(place == 0 || t.Form.Scores.Entries[place - 1].Score == score);
  Check(t.Form.ScoreChanges.Entries.empty());

  const TScores written = t.Form.Scores;
  Check(FormClose(t.Form) && t.Messages == messages);
  t.Load();
  Check(t.Messages == 0 && std::memcmp(&t.Form.Scores, &written, kTable) == 0);
  return 0;
}
