#pragma once
// The program's signals. From start-up a write past the file size limit (EFBIG) or to a pipe that
// nobody reads (EPIPE) fails instead of ending the program; SIGTERM and SIGINT end it through its
// close at any moment: between events the message loop ends and closes as for a closed window,
// and while a message box is shown the close runs at once and the program exits, taking the box
// with it. After a quit signal the exit status is 128 + the signal's number.

#include <functional>

// First thing in main, before any thread starts (SDL's too): the quit signals are then taken by
// a thread of their own.
void StartQuitSignals();
// What a quit signal runs while a message box is shown; empty: nothing before the exit.
void SetQuitClose(std::function<void()> close);
// True once a quit signal came. The message loop then ends, and messages go to stderr only.
bool QuitRequested();
// 128 + the number of the first quit signal that came; 0 before one came.
int QuitExitStatus();

// Held by the message box while it is shown. Shown() is false when a quit signal came first:
// the box is then not shown at all.
class TMessageBoxShowing {
public:
  TMessageBoxShowing();
  ~TMessageBoxShowing();
  TMessageBoxShowing(const TMessageBoxShowing&) = delete;
  TMessageBoxShowing& operator=(const TMessageBoxShowing&) = delete;
  bool Shown() const { return shown_; }

private:
  bool shown_ = false;
};
