#pragma once
// The top-level windows on the test's X display, as a window manager sees them.

#include <sys/types.h>

#include <optional>
#include <string>

struct TXWindow {
  std::string Name;
  std::string TransientForName; // the name of the window it belongs to; empty when none
  int Width = 0, Height = 0;
};

// The width of the display's screen.
int XScreenWidth();
// True when the display has a font of SDL's message box (a 12-point medium one): without one,
// SDL shows no box and the message goes to stderr only.
bool XHasMessageBoxFont();
// The first shown top-level window that belongs to a window named owner; none when none is shown
// within kWaitLimit (support/eventually.h).
std::optional<TXWindow> WaitForTransientWindow(const std::string& owner);
// Asks a shown top-level window to close, as a window manager's close button does: the process's
// own window, or the message box that belongs to it. False when none is shown within kWaitLimit.
enum class TWindowOf { Process, ItsMessageBox };
bool CloseWindowOf(pid_t pid, TWindowOf which);
// True when a message box that belongs to the process's window is shown now.
bool ShowsAMessageBox(pid_t pid);
// Moves the pointer over a point of the 800 x 600 menu screen in the process's window (the
// largest 4:3 picture it holds) and clicks the left button there, held a moment: events sent to
// the window alone, so other windows on the display see nothing. False when it shows no window.
bool ClickMenuPointOf(pid_t pid, int x, int y);
