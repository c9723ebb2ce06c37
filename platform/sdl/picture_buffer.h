#pragma once
// The game's picture drawn off screen: a GL framebuffer object of the picture's size (colour,
// depth and stencil), shown scaled into a rectangle of the window.

#include <cstdint>

#include "platform/picture_fit.h"

struct TPictureBuffer {
  uint32_t Framebuffer = 0; // 0: none, the picture is the window's own
  uint32_t Colour = 0, DepthStencil = 0;
  TScreenSize Size;
  // Rows stored top first, as Mesa stores a window's (GL_MESA_framebuffer_flip_y): the buffer then
  // gets the very pixels the window would. Without it polygon edges rasterise a little otherwise.
  bool RowsAsTheWindow = false;
};

// The largest picture the driver can hold in a buffer and draw into (its renderbuffer and viewport
// limits); needs the window's GL context current.
TScreenSize LargestPictureBuffer();
// Needs the window's GL context current; the new buffer is left bound. False when the driver has
// no framebuffer objects or cannot make one of that size; the buffer is then left empty.
bool CreatePictureBuffer(TPictureBuffer& buffer, TScreenSize size);
void DeletePictureBuffer(TPictureBuffer& buffer);
// Drawing, reading and copies go to the picture.
void BindPictureBuffer(const TPictureBuffer& buffer);
// The picture scaled with linear filtering into the fit rectangle of the window's back buffer
// (window pixels, origin at the top left), the rest of the window black. The window's buffers
// stay bound until BindPictureBuffer.
void ShowPictureBuffer(const TPictureBuffer& buffer, TScreenSize window, const TWindowRect& fit);
