/*
 * Reads the root window into an RGB picture and plays a left click through the XTest extension.
 * Both entry points open their own connection to the default display and close it before they
 * return, so they share no state and can be called in any order. A display that cannot be opened
 * ends the call early, with an empty picture or with false.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace {

// A channel of a true-colour pixel, by its mask.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // An empty mask has no lowest set bit, so the loop below would never end on it.
  if (mask == 0) return 0;
  // Shifts both until the mask starts at bit 0: pixel 0x123456 with mask 0xFF00 moves by eight
  // places and gives 0x34.
  while ((mask & 1) == 0) {
    mask >>= 1;
    pixel >>= 1;
  }
  return static_cast<uint8_t>(pixel & mask);
}

} // namespace

TBmpPicture XScreenPixels() {
  TBmpPicture picture;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return picture;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* image =
      XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image) {
    picture.Width = attributes.width;
    picture.Height = attributes.height;
    picture.Pixels.reserve(static_cast<size_t>(picture.Width) * picture.Height * 3);
    for (int y = 0; y < picture.Height; ++y)
      for (int x = 0; x < picture.Width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        picture.Pixels.push_back(Channel(pixel, image->red_mask));
        picture.Pixels.push_back(Channel(pixel, image->green_mask));
        picture.Pixels.push_back(Channel(pixel, image->blue_mask));
      }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return picture;
}

bool XClickAt(int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int event = 0, error = 0, major = 0, minor = 0;
  const bool test = XTestQueryExtension(display, &event, &error, &major, &minor);
  if (test) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    // Makes the server handle the motion now; otherwise the request could sit in Xlib's buffer
    // during the sleep.
    XSync(display, False);
    // The game reads the pointer when it draws: a frame or two at its new place before the press.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return test;
}
