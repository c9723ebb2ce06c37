/*
 * Finds other processes' windows on the X display, and closes or clicks them through sent events.
 * Each public function opens its own connection and closes it before it returns; the helpers
 * borrow that connection. Functions that look at windows also install IgnoreError, which is
 * process-wide in Xlib, and put the earlier handler back at the end. XSync must come before that
 * restore, since errors of buffered requests arrive late and would otherwise reach the earlier
 * handler.
 */
#include "x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "support/eventually.h"

namespace {

// The pause between two scans; each scan costs several round trips to the server for every window.
constexpr auto kPoll = std::chrono::milliseconds(50);

// Xlib allocates the name, so it is copied and then freed with XFree. A window without a name
// gives an empty string.
std::string NameOf(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return {};
  std::string text(name);
  XFree(name);
  return text;
}

// Other tests open and close windows on the same server meanwhile: a window gone between the
// listing and a question about it is an error to pass over, not one that ends the program.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// The top-level windows that are shown.
std::vector<Window> ShownWindows(Display* display) {
  // Only direct children of the root are listed, from the bottom of the stack to the top, so a
  // search that takes the first match takes the lowest one.
  Window root = DefaultRootWindow(display), rootBack = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> shown;
  if (!XQueryTree(display, root, &rootBack, &parent, &children, &count)) return shown;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // The call returns 0 for a window that has gone since the listing, and that window is skipped.
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      shown.push_back(children[i]);
  }
  if (children) XFree(children);
  return shown;
}

std::optional<TXWindow> FindTransientWindow(Display* display, const std::string& owner) {
  for (Window window : ShownWindows(display)) {
    Window owning = 0;
    XWindowAttributes attributes;
    // The name compared is that of the window the hint points to, not that of the window carrying
    // the hint.
    if (XGetTransientForHint(display, window, &owning) &&
        XGetWindowAttributes(display, window, &attributes) && NameOf(display, owning) == owner)
      return TXWindow{NameOf(display, window), owner, attributes.width, attributes.height};
  }
  return std::nullopt;
}

// The process that a window says it belongs to (_NET_WM_PID), or 0.
pid_t ProcessOf(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  pid_t pid = 0;
  // Xlib hands over format 32 data as C longs, 8 bytes each on 64-bit Linux, hence the cast to
  // unsigned long. A missing property also returns Success, but with format 0 and count 0, so pid
  // stays 0.
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &value) == Success &&
      value && format == 32 && count == 1)
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value));
  if (value) XFree(value);
  return pid;
}

std::optional<Window> ShownWindowOf(Display* display, pid_t pid, TWindowOf which) {
  for (Window window : ShownWindows(display)) {
    Window owner = window;
    // For a message box the process is looked up on the window it belongs to, so windows without
    // the hint are passed over. Otherwise the window itself is asked.
    if (which == TWindowOf::ItsMessageBox && !XGetTransientForHint(display, window, &owner))
      continue;
    if (ProcessOf(display, owner) == pid) return window;
  }
  return std::nullopt;
}

// A pointer event of the first button sent straight to the window: a move, a press or a release.
void SendPointer(Display* display, Window window, int type, int x, int y) {
  XEvent e{};
  if (type == MotionNotify) {
    XMotionEvent& m = e.xmotion;
    m.type = type;
    m.window = window;
    m.root = DefaultRootWindow(display);
    m.same_screen = True;
    m.x = x;
    m.y = y;
  } else {
    XButtonEvent& c = e.xbutton;
    c.type = type;
    c.window = window;
    c.root = DefaultRootWindow(display);
    c.same_screen = True;
    c.x = x;
    c.y = y;
    c.button = Button1;
    // The state field holds the buttons down just before the event: none for the press, the first
    // button for the release.
    if (type == ButtonRelease) c.state = Button1Mask;
  }
  // With an empty event mask the server sends the event to the client that created the window,
  // whatever events it selected. The flush sends it now, so that the caller's pauses fall between
  // the events.
  XSendEvent(display, window, False, NoEventMask, &e);
  XFlush(display);
}

} // namespace

int XScreenWidth() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  const int width = DisplayWidth(display, DefaultScreen(display));
  XCloseDisplay(display);
  return width;
}

bool XHasMessageBoxFont() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int count = 0;
  // One match is enough. The 120 is the point size in tenths, so 12 points.
  char** names = XListFonts(display, "-*-*-medium-r-normal--*-120-*-*-*-*-*-*", 1, &count);
  if (names) XFreeFontNames(names);
  XCloseDisplay(display);
  return count > 0;
}

std::optional<TXWindow> WaitForTransientWindow(const std::string& owner) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  const auto earlier = XSetErrorHandler(IgnoreError);
  std::optional<TXWindow> found;
  // Every poll overwrites found, so after a timeout it is empty.
  Eventually([&] { return (found = FindTransientWindow(display, owner)).has_value(); }, kPoll);
  XSync(display, False);
  XSetErrorHandler(earlier);
  XCloseDisplay(display);
  return found;
}

bool CloseWindowOf(pid_t pid, TWindowOf which) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const auto earlier = XSetErrorHandler(IgnoreError);
  std::optional<Window> window;
  Eventually([&] { return (window = ShownWindowOf(display, pid, which)).has_value(); }, kPoll);
  if (window) {
    // This is the standard close request: the program receives it and decides itself what to do.
    // The result therefore says that a window was found and asked, not that it closed.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = *window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, *window, False, NoEventMask, &close);
  }
  XSync(display, False);
  XSetErrorHandler(earlier);
  XCloseDisplay(display);
  return window.has_value();
}

bool ShowsAMessageBox(pid_t pid) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const auto earlier = XSetErrorHandler(IgnoreError);
  // A single look without waiting, so a box that opens a moment later is not seen.
  const bool shown = ShownWindowOf(display, pid, TWindowOf::ItsMessageBox).has_value();
  XSync(display, False);
  XSetErrorHandler(earlier);
  XCloseDisplay(display);
  return shown;
}

bool ClickMenuPointOf(pid_t pid, int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const auto earlier = XSetErrorHandler(IgnoreError);
  const std::optional<Window> window = ShownWindowOf(display, pid, TWindowOf::Process);
  XWindowAttributes attributes;
  const bool shown = window && XGetWindowAttributes(display, *window, &attributes);
  if (shown) {
    // The menu picture is scaled to fit and centred. In a 1600 x 900 window the scale is min(2,
    // 1.5) = 1.5 and the left margin is (1600 - 1200) / 2 = 200, so point (400, 300) lands on
    // (800, 450).
    const double scale = std::min(attributes.width / 800.0, attributes.height / 600.0);
    const int atX = static_cast<int>((attributes.width - 800 * scale) / 2 + x * scale);
    const int atY = static_cast<int>((attributes.height - 600 * scale) / 2 + y * scale);
    // The move comes first so that the pointer is over the point before the press; the second
    // pause keeps the button down for about 300 ms.
    SendPointer(display, *window, MotionNotify, atX, atY);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SendPointer(display, *window, ButtonPress, atX, atY);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SendPointer(display, *window, ButtonRelease, atX, atY);
  }
  XSync(display, False);
  XSetErrorHandler(earlier);
  XCloseDisplay(display);
  return shown;
}
