#pragma once
// A second X client that asks for the keyboard's bell events: it sees every bell that any
// client of the display rings (needs the display the tests run under and the X11 library).

#include <X11/XKBlib.h>

#include "support/eventually.h"

class TBellWatch {
public:
  TBellWatch() {
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    display_ = XkbOpenDisplay(nullptr, &event_, nullptr, &major, &minor, nullptr);
    if (display_ == nullptr) return;
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display_, False);
  }
  ~TBellWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  TBellWatch(const TBellWatch&) = delete;
  TBellWatch& operator=(const TBellWatch&) = delete;

  bool Ready() const { return display_ != nullptr; }

  // The bells rung since the last look, waiting up to kWaitLimit for the first.
  int Bells() {
    int bells = 0;
    Eventually([&] {
      XSync(display_, False);
      while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == event_ && reinterpret_cast<XkbEvent&>(e).any.xkb_type == XkbBellNotify)
          ++bells;
      }
      return bells > 0;
    });
    return bells;
  }

private:
  Display* display_ = nullptr;
  int event_ = 0;
};
