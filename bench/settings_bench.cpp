#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/form.h"
#include "game/settings.h"

namespace fs = std::filesystem;

namespace {

// The settings restored from a file of state.range(0) MiB (sparse past its settings); the peak
// memory of the process after it is a counter.
void BM_RestoreSettings(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "vorlix-settings-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path file = dir / "Vorlix.dat";
  std::ofstream(file) << "[Vorlix settings]\nPlamusic_Tag=1\n";
  fs::resize_file(file, uint64_t(state.range(0)) << 20);
  Tvform form;
  // What the settings say on stderr goes nowhere meanwhile.
  const int errors = dup(2), nowhere = open("/dev/null", O_WRONLY);
  dup2(nowhere, 2);
  for (auto _ : state) {
    RestoreSettings(form, file.string());
    benchmark::DoNotOptimize(form.Settings);
  }
  dup2(errors, 2);
  close(errors);
  close(nowhere);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
  fs::remove_all(dir);
}
BENCHMARK(BM_RestoreSettings)->Arg(1)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace
