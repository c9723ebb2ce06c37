#include "tools/soak/ui_soak_run.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "game/program.h"
#include "game/random.h"
#include "game/record_ranges.h"
#include "game/scores.h"
#include "game/sound.h"
#include "presentation/input_handlers.h"
#include "presentation/screenshots.h"
#include "tools/frame_stage/frame_stage.h"
#include "tools/soak/ui_soak_input.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VORLIX_UI_SOAK_SANITIZED 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 640, kHeight = 480;
constexpr size_t kInputsKept = 16;
constexpr int32_t kSecondMs = 1000;

// Set by Ctrl+C or a termination request: the run ends as if its time were up, and cleans up.
volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) {
  gStopRequested = 1;
}

// The last words of a crash: the seed and the inputs that led there.
std::string gLastWords;

void SayLastWords() {
  if (!gLastWords.empty()) [[maybe_unused]]
    auto n = write(2, gLastWords.data(), gLastWords.size());
}

// A crash the sanitizers do not report (all of them without a sanitizer; an uncaught exception
// with one) ends the program here, after the same last words.
void OnCrash(int signal) {
  SayLastWords();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void PrepareSignals() {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGABRT, OnCrash);
#ifdef VORLIX_UI_SOAK_SANITIZED
  __sanitizer_set_death_callback(SayLastWords);
#else
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnCrash);
#endif
}

#ifdef VORLIX_UI_SOAK_SANITIZED
// The GL driver goes with the window, before the leak check at exit, which then finds the blocks
// it kept and can no longer name their library. Every library loaded by now stays to the end: the
// check reads its globals, and names it where it leaks (scripts/lsan.supp).
void KeepTheLoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names)
    dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

class TUiSoak {
public:
  TUiSoak(const TSoakOptions& options, std::ostream& log)
      : options_(options), log_(log), random_(options.Seed), input_(random_, kWidth, kHeight) {}

  ~TUiSoak() {
    stage_.reset();
    if (!scratch_.empty()) fs::remove_all(scratch_);
    gLastWords.clear();
  }

  TUiSoakReport Run() {
    if (!MakeScratch() || !Open()) return report_;
    report_.Opened = true;
#ifdef VORLIX_UI_SOAK_SANITIZED
    KeepTheLoadedLibraries();
#endif
    TSoakClock clock(options_.Minutes);
    while (report_.Faults == 0) {
      Tick();
      if (report_.Frames % 64 != 0) continue;
      if (const long minute = clock.DueMinute()) Progress(minute);
      if (clock.Over() || gStopRequested != 0) break;
    }
    return report_;
  }

private:
  Tvform& Form() { return stage_->Form; }
  TView& View() { return *stage_->View; }
  TWorld& World() { return *stage_->Form.World; }

  // A copy of the data folder and the settings beside it, for the game to write into.
  bool MakeScratch() {
    std::string folder = (fs::temp_directory_path() / "vorlix-ui-soak-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
      log_ << "ui-soak: no scratch folder" << std::endl;
      return false;
    }
    scratch_ = folder;
    try {
      fs::copy(options_.Gdata, scratch_ / "gdata", fs::copy_options::recursive);
      const fs::path settings = fs::path(options_.Gdata).parent_path() / "Vorlix.dat";
      if (fs::exists(settings)) fs::copy(settings, scratch_ / "Vorlix.dat");
    } catch (const fs::filesystem_error& e) {
      log_ << "ui-soak: " << e.what() << std::endl;
      return false;
    }
    // Every level reached: the level selection offers all fourteen, and with them every world.
    TScores scores{};
    scores.BestLevel = 14;
    if (!SaveScores(scores, (scratch_ / "gdata" / "scores.dat").string())) {
      log_ << "ui-soak: no scores file in the scratch folder" << std::endl;
      return false;
    }
    return true;
  }

  // The program's start-up, at its logo; again after each quit.
  bool Open() {
    stage_ = std::make_unique<TFrameStage>();
    Tvform& f = Form();
    f.Services.ShowMessage = [this](const std::string& m) { messages_.push_back(m); };
    std::string error;
    if (!OpenFrameStage(*stage_, scratch_.string() + "/", kWidth, kHeight, true, error, true)) {
      log_ << "ui-soak: " << error << std::endl;
      return false;
    }
    RandSeed = options_.Seed + static_cast<uint32_t>(report_.Restarts);
    TView& v = View();
    v.MousePosition = [this](int& x, int& y) {
      x = pointer_.X;
      y = pointer_.Y;
    };
    v.Close = [this] { quit_ = true; };
    // Polled at the start of every playing step and every editor step.
    f.Services.PollInput = [this] {
      if (World().GameState == TGameState::Game) ++report_.Steps;
      Check("step");
      return stage_->Input;
    };
    return true;
  }

  void Remember(const std::string& what) {
    recent_.push_back("  frame " + std::to_string(report_.Frames) + ": " + what);
    if (recent_.size() > kInputsKept) recent_.pop_front();
    std::ostringstream words;
    words << "ui-soak: seed " << options_.Seed << ", scratch folder " << scratch_.string()
          << " left as it was, last inputs:\n";
    for (const std::string& line : recent_) words << line << "\n";
    gLastWords = words.str();
  }

  void Apply(const TUiEvent& e) {
    Remember(DescribeUiEvent(e));
    TView& v = View();
    uint8_t& key = stage_->Input.Keys[static_cast<size_t>(e.A) & 0xFF];
    switch (e.Kind) {
    case TUiEvent::TKind::KeyDown:
      key = 0x80;
      FormKeyDown(v, static_cast<uint16_t>(e.A));
      break;
    case TUiEvent::TKind::KeyPress:
      FormKeyPress(v, static_cast<uint8_t>(e.A));
      break;
    case TUiEvent::TKind::KeyUp:
      key = 0;
      FormKeyUp(v, static_cast<uint16_t>(e.A));
      break;
    case TUiEvent::TKind::MouseDown:
      FormMouseDown(v, static_cast<TButton>(e.A));
      break;
    case TUiEvent::TKind::MouseUp:
      FormMouseUp(v, static_cast<TButton>(e.A));
      break;
    case TUiEvent::TKind::Pointer:
      pointer_ = {e.A, e.B};
      break;
    }
  }

  // No key leads into the editor: the soak opens it now and then from a level in play, with
  // brush settings as its tool window would give them.
  void MaybeOpenEditor() {
    if (World().GameState != TGameState::Game || !random_.Chance(3000)) return;
    TEditorTools& tools = View().EditorTools;
    tools.Open = random_.Chance(4) == 0;
    tools.Mode = random_.Between(TBrushMode::ModifyHeight, TBrushMode::AddEnemy);
    tools.Number = random_.Between(1, 100);
    tools.Duty = random_.Between(0, 100);
    World().GameState = TGameState::LevelEditor;
    ++report_.EditorVisits;
    Remember("editor opened (brush " + std::to_string(tools.Mode) + ", " +
             std::to_string(tools.Number) + ", " + std::to_string(tools.Duty) +
             (tools.Open ? "" : ", tools closed") + ")");
  }

  // As the program's message loop: the frame tick draws and shows a frame, the second timer
  // runs once a second, a quit writes the scores and ends the program, which starts again.
  void Tick() {
    for (const TUiEvent& e : input_.NextTick(Form())) Apply(e);
    MaybeOpenEditor();
    Tvform& f = Form();
    const int32_t lag = RandomLag(random_);
    if (f.FrameTimerEnabled) {
      const int32_t level = World().Level, state = World().GameState;
      dtimerTimer(f, lag);
      TakeWantedScreenshot(View());
      SwapGameWindow(stage_->Window);
      if (World().GameState == TGameState::Game &&
          (state != TGameState::Game || World().Level != level)) {
        ++report_.Games;
        levels_.insert(World().Level);
      }
    }
    secondMs_ += lag;
    for (; secondMs_ >= kSecondMs; secondMs_ -= kSecondMs)
      if (f.FPStimerEnabled) FPStimerTimer(f);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ++report_.Frames;
    ++visited_[StateName()];
    Check("frame");
    if (quit_ && report_.Faults == 0) Restart();
  }

  void Restart() {
    quit_ = false;
    FormClose(Form());
    Check("quit");
    if (report_.Faults != 0) return;
    ++report_.Restarts;
    Remember("program quit; started again");
    if (!Open()) Fault("the program did not start again");
  }

  void Check(const char* when) {
    if (report_.Faults != 0) return;
    const TWorld& w = World();
    if (w.GameState == TGameState::Game) {
      const std::string field = OutOfRangeField(w);
      if (!field.empty()) Fault(std::string(when) + ": " + field + " out of range");
    }
    if (!messages_.empty()) Fault(std::string(when) + ": message \"" + messages_[0] + "\"");
  }

  void Fault(const std::string& what) {
    const TWorld& w = World();
    log_ << "fault: " << what << " (seed " << options_.Seed << ", frame " << report_.Frames
         << ", game state " << w.GameState << ", front-end state " << Form().FrontEndState
         << ", level " << w.Level << ")\n";
    log_ << "last inputs:\n";
    for (const std::string& line : recent_) log_ << line << "\n";
    log_.flush();
    ++report_.Faults;
  }

  // "game", "game paused", "game menu", "editor", "front end 11" ...
  std::string StateName() {
    const Tvform& f = Form();
    switch (World().GameState) {
    case TGameState::Game:
      return f.InGameMenu == 1 ? "game menu" : f.Paused == 1 ? "game paused" : "game";
    case TGameState::FrontEnd:
      return "front end " + std::to_string(f.FrontEndState);
    case TGameState::LevelEditor:
      return "editor";
    }
    return "state " + std::to_string(World().GameState);
  }

  std::string Visited() const {
    std::string list;
    for (const auto& [state, frames] : visited_)
      list += (list.empty() ? "" : ", ") + state + ": " + std::to_string(frames);
    return list;
  }

  void Progress(long minute) {
    log_ << "minute " << minute << ": " << report_.Frames << " frames, " << report_.Steps
         << " playing steps, " << report_.Games << " levels begun, " << report_.EditorVisits
         << " editor visits, " << report_.Restarts << " restarts, resident " << ResidentMiB()
         << " MiB, heap " << HeapMiB() << " MiB; levels";
    for (int32_t level : levels_) log_ << " " << level;
    log_ << "; frames by state: " << Visited() << std::endl;
  }

  TSoakOptions options_;
  std::ostream& log_;
  TSoakRandom random_;
  TUiInputSource input_;
  fs::path scratch_;
  std::unique_ptr<TFrameStage> stage_;
  TPoint pointer_{0, 0};
  bool quit_ = false;
  int32_t secondMs_ = 0;
  std::vector<std::string> messages_;
  std::deque<std::string> recent_;
  std::map<std::string, int64_t> visited_; // frames by state
  std::set<int32_t> levels_;
  TUiSoakReport report_;
};

} // namespace

TUiSoakReport RunUiSoak(const TSoakOptions& options, std::ostream& log) {
  PrepareSignals();
  TUiSoak soak(options, log);
  return soak.Run();
}
