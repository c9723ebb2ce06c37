#include "platform/sdl/quit_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

std::atomic<bool> quitRequested{false};
std::atomic<int> quitSignal{0};
// Guards boxShown and quitClose. The signal thread holds it while it runs the close, so the
// main thread cannot leave the box and go on meanwhile.
std::mutex state;
std::atomic<bool> boxShown{false};
std::function<void()> quitClose;
pid_t boxParent = 0;

sigset_t QuitSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

void TakeQuitSignals(sigset_t set) {
  for (;;) {
    int taken = 0;
    if (sigwait(&set, &taken) != 0) continue;
    std::lock_guard<std::mutex> lock(state);
    if (quitSignal == 0) quitSignal = taken;
    quitRequested = true;
    if (!boxShown) continue;
    if (quitClose) quitClose();
    _exit(QuitExitStatus());
  }
}

// SDL shows its message box in a child process of its own: forked while a box is being shown,
// the child ends with this process rather than stay on the screen.
void RememberParent() {
  boxParent = getpid();
}
void EndWithTheParent() {
  if (!boxShown) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != boxParent) _exit(1);
}

} // namespace

void StartQuitSignals() {
  // A write past the file size limit fails with EFBIG, one to a pipe nobody reads with EPIPE.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const sigset_t set = QuitSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  pthread_atfork(RememberParent, nullptr, EndWithTheParent);
  std::thread(TakeQuitSignals, set).detach();
}

void SetQuitClose(std::function<void()> close) {
  std::lock_guard<std::mutex> lock(state);
  quitClose = std::move(close);
}

bool QuitRequested() {
  return quitRequested;
}

int QuitExitStatus() {
  return quitSignal == 0 ? 0 : 128 + quitSignal;
}

TMessageBoxShowing::TMessageBoxShowing() {
  // The close that a quit signal runs may itself have a message: it goes to stderr only.
  if (quitRequested) return;
  std::lock_guard<std::mutex> lock(state);
  if (quitRequested) return;
  boxShown = true;
  shown_ = true;
}

TMessageBoxShowing::~TMessageBoxShowing() {
  if (!shown_) return;
  std::lock_guard<std::mutex> lock(state);
  boxShown = false;
}
