/*
 * Keeps the game's picture in an off-screen framebuffer object and copies it scaled to the window,
 * with black around it. The GL entry points sit in one shared table, which CreatePictureBuffer
 * fills before it calls through it. A buffer that was not made has a zero Framebuffer, and
 * binding, showing and deleting then return at once. ShowPictureBuffer leaves the window bound, so
 * BindPictureBuffer must run before the next picture is drawn.
 */
#include "platform/sdl/picture_buffer.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct TFramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
  PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
  PFNGLFRAMEBUFFERPARAMETERIPROC FramebufferParameteri = nullptr;
};

TFramebufferCalls gl;

template <typename F> bool Load(F& f, const char* name) {
  f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
  return f != nullptr;
}

// The calls of OpenGL 3.0, which GL_ARB_framebuffer_object brings to older versions.
bool LoadFramebufferCalls() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // atoi stops at the dot, so "2.1 Mesa" gives 2 and needs the extension, while "4.6" gives 4. A
  // null version counts as not core.
  const bool core = version && std::atoi(version) >= 3;
  // Asked before the addresses are loaded, because under GLX a non-null address does not prove
  // that the driver supports the call.
  if (!core && !SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) return false;
  return Load(gl.GenFramebuffers, "glGenFramebuffers") &&
         Load(gl.DeleteFramebuffers, "glDeleteFramebuffers") &&
         Load(gl.BindFramebuffer, "glBindFramebuffer") &&
         Load(gl.CheckFramebufferStatus, "glCheckFramebufferStatus") &&
         Load(gl.GenRenderbuffers, "glGenRenderbuffers") &&
         Load(gl.DeleteRenderbuffers, "glDeleteRenderbuffers") &&
         Load(gl.BindRenderbuffer, "glBindRenderbuffer") &&
         Load(gl.RenderbufferStorage, "glRenderbufferStorage") &&
         Load(gl.FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
         Load(gl.BlitFramebuffer, "glBlitFramebuffer");
}

// Mesa stores a window's rows top first and rasterises into it accordingly; a framebuffer object
// stored the same way gets the very pixels the window would. A driver that refuses it leaves the
// buffer as it was, stored bottom first.
bool StoreRowsAsTheWindow() {
  if (!SDL_GL_ExtensionSupported("GL_MESA_framebuffer_flip_y") ||
      !Load(gl.FramebufferParameteri, "glFramebufferParameteri"))
    return false;
  // Acts on the framebuffer bound at this moment, so CreatePictureBuffer calls this while the new
  // one is bound. Its own check has just found no error pending, so an error seen here comes from
  // this call.
  gl.FramebufferParameteri(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
  return glGetError() == GL_NO_ERROR;
}

// A failed allocation is not reported here: it leaves a GL error, which CreatePictureBuffer looks
// for once everything is attached.
GLuint Renderbuffer(GLenum format, TScreenSize size) {
  GLuint name = 0;
  gl.GenRenderbuffers(1, &name);
  gl.BindRenderbuffer(GL_RENDERBUFFER, name);
  gl.RenderbufferStorage(GL_RENDERBUFFER, format, size.Width, size.Height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
  return name;
}

// The errors reported from here on are this buffer's own.
void ForgetEarlierErrors() {
  // The count ends the loop even where glGetError keeps reporting an error, as it can without a
  // current context.
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// Black over a rectangle of the window (GL's rows, counted from the bottom).
void ClearToBlack(int x, int y, int width, int height) {
  // An empty band is skipped, and a negative size would be a GL error in glScissor. The caller has
  // the scissor test enabled; without it glClear would blacken the whole window.
  if (width <= 0 || height <= 0) return;
  glScissor(x, y, width, height);
  glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

TScreenSize LargestPictureBuffer() {
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  TScreenSize largest{viewport[0], viewport[1]};
  if (LoadFramebufferCalls()) {
    GLint side = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &side);
    // Both limits apply to each side: a viewport limit of 16384 and a renderbuffer limit of 8192
    // give 8192. Without framebuffer objects the viewport limits stand alone.
    largest = {std::min(largest.Width, side), std::min(largest.Height, side)};
  }
  return largest;
}

bool CreatePictureBuffer(TPictureBuffer& b, TScreenSize size) {
  // Overwrites the old names without deleting them, so a buffer in use must go through
  // DeletePictureBuffer first.
  b = {};
  if (size.Width <= 0 || size.Height <= 0 || !LoadFramebufferCalls()) return false;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (size.Width > largest || size.Height > largest) return false;
  // An older error still pending would make the check below refuse a good buffer.
  ForgetEarlierErrors();
  b.Size = size;
  b.Colour = Renderbuffer(GL_RGBA8, size);
  b.DepthStencil = Renderbuffer(GL_DEPTH24_STENCIL8, size);
  gl.GenFramebuffers(1, &b.Framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, b.Framebuffer);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.Colour);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                             b.DepthStencil);
  const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                        glGetError() == GL_NO_ERROR;
  if (!complete) {
    // Also binds the window again, so a failed creation does not leave drawing directed at the
    // incomplete buffer.
    DeletePictureBuffer(b);
    return false;
  }
  // A refusal here does not fail the creation; it is only recorded in the flag.
  b.RowsAsTheWindow = StoreRowsAsTheWindow();
  return true;
}

void DeletePictureBuffer(TPictureBuffer& b) {
  if (b.Framebuffer == 0) return;
  // GL_FRAMEBUFFER covers both the draw and the read target, so both are back at the window before
  // the objects go.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.DeleteFramebuffers(1, &b.Framebuffer);
  gl.DeleteRenderbuffers(1, &b.Colour);
  gl.DeleteRenderbuffers(1, &b.DepthStencil);
  // The zero names make a second delete do nothing.
  b = {};
}

void BindPictureBuffer(const TPictureBuffer& b) {
  if (b.Framebuffer != 0) gl.BindFramebuffer(GL_FRAMEBUFFER, b.Framebuffer);
}

// The fit rectangle counts from the top and GL from the bottom: in a window 1000 high, a fit with
// Y 20 and Height 900 gets bottom 80 and top 980.
void ShowPictureBuffer(const TPictureBuffer& b, TScreenSize window, const TWindowRect& fit) {
  if (b.Framebuffer == 0) return;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, b.Framebuffer);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // GL counts rows from the bottom.
  const int bottom = window.Height - fit.Y - fit.Height, top = bottom + fit.Height;
  // The clear colour is saved here and put back below, so that the caller's later clears keep
  // their colour.
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glClearColor(0, 0, 0, 1);
  glEnable(GL_SCISSOR_TEST);
  // Left and right bands take the full height, the other two only the fit's width, so none
  // overlap. A 1440x1080 fit at X 240 in a 1920x1080 window gets two side bands of 240 and no
  // others.
  ClearToBlack(0, 0, fit.X, window.Height);
  ClearToBlack(fit.X + fit.Width, 0, window.Width - fit.X - fit.Width, window.Height);
  ClearToBlack(fit.X, 0, fit.Width, bottom);
  ClearToBlack(fit.X, top, fit.Width, window.Height - top);
  // The scissor also cuts a blit, so it must be off before the picture is copied, or only the last
  // band's rectangle could receive it.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  gl.BlitFramebuffer(0, 0, b.Size.Width, b.Size.Height, fit.X, bottom, fit.X + fit.Width, top,
                     GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}
