/*
 * Brings the presentation up and links the game rules to it. ConnectPresentation fills the form's
 * services with calls into the drawing, and ddrawInitialize prepares graphics, loads resources and
 * then enters the front end. InitGraphics has to precede the loading, because it sets up the GL
 * context and the texture filter. BlurSizeFor picks the blur buffer from a fixed table by display
 * size.
 */
#include "presentation/startup.h"

#include <GL/gl.h>
#include <SDL.h>
#include <sys/stat.h>

#include <iterator>

#include "engine/texture_files.h"
#include "game/effects.h"
#include "game/sound.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "presentation/asset_loading.h"
#include "presentation/draw_helpers.h"
#include "presentation/frame.h"
#include "presentation/screens/editor.h"
#include "presentation/screens/front_end.h"
#include "presentation/view.h"
#include "presentation/world/game_lens.h"
#include "presentation/world/water.h"

namespace {

// A path that cannot be queried counts as no folder.
bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string MissingDataMessage(const std::string& exeDir) {
  // The outer folder is tested first, so the message names the outermost one missing.
  for (const char* folder : {"gdata", "gdata\\textures\\int"}) {
    const std::string path = ResolveDataPath(exeDir, folder);
    if (!IsFolder(path))
      return "The data folder \"" + path +
             "\" is missing. The build generates it (cmake --build build writes build/gdata); "
             "to write it again, run tools/make-gdata \"" +
             exeDir + "\" in the build folder.";
  }
  return {};
}

void ConnectPresentation(TView& v) {
  TServices& s = v.Form.Services;
  // The callbacks hold the view by reference, so it must outlive every use of these services.
  s.DrawFrame = [&v] { DrawFrame(v); };
  s.UpdateFrontEnd = [&v] { UpdateFrontEnd(v); };
  s.UpdateEditorCamera = [&v] { UpdateEditorCamera(v); };
  s.UpdateWaterDrift = [&v] { UpdateWaterDrift(v); };
  s.DrawLoadingScreen = [&v] { DrawLoadingScreen(v, 0); };
  s.LoadWorldAssets = [&v](int32_t n) { LoadWorldAssets(v, n); };
  s.LoadEndingPicture = [&v](int32_t which, const std::string& path) {
    LoadEndingPicture(v, which, path);
  };
}

void ddrawInitialize(TView& v) {
  Tvform& f = v.Form;
  SDL_ShowCursor(SDL_DISABLE);
  InitGraphics(v);
  FullSizeTextures = 1;
  // Loaded ahead of the other resources so that the loading picture is available first.
  LoadTextureNamed(v, "int\\Loading.kvt", v.LoadingTexture);
  LoadResources(v);
  v.World().GameState = 2;
  f.FrontEndState = 1;
  f.FrontEndValue = 0;
  if (f.MusicOn == 1) PlayMusic(f, "gdata\\music\\Brisk.");
  // Enabled last, once the resources and the front-end state are in place.
  f.FrameTimerEnabled = true;
}

namespace {

// Every size the width table gives, smallest first.
constexpr TBlurSize kBlurSizes[] = {{256, 128}, {512, 256}, {512, 512}, {1024, 512}, {1024, 1024}};

TBlurSize BlurSizeForWidth(int32_t displayWidth) {
  switch (displayWidth) {
  case 320:
    return kBlurSizes[0];
  case 512:
  case 640:
    return kBlurSizes[1];
  case 800:
    return kBlurSizes[2];
  case 1600:
    return kBlurSizes[4];
  default: // 1024, 1152 and every width not listed
    return kBlurSizes[3];
  }
}

bool FitsInside(TBlurSize size, int32_t width, int32_t height) {
  return size.Width <= width && size.Height <= height;
}

} // namespace

// At 1600 x 900 the listed 1024 x 1024 is too tall, so the search from the largest size down
// settles on 1024 x 512. It relies on the table's rising order.
TBlurSize BlurSizeFor(int32_t displayWidth, int32_t displayHeight) {
  const TBlurSize listed = BlurSizeForWidth(displayWidth);
  if (FitsInside(listed, displayWidth, displayHeight)) return listed;
  for (auto size = std::rbegin(kBlurSizes); size != std::rend(kBlurSizes); ++size)
    if (FitsInside(*size, displayWidth, displayHeight)) return *size;
  // Reached when the display is smaller than every size in the table.
  return kBlurSizes[0];
}

void InitGraphics(TView& v) {
  Tvform& f = v.Form;
  // Without a window only this call is skipped; the settings below still apply.
  if (v.Window) v.Scene.InitGL(*v.Window, kViewNear, kViewFar);
  v.Scene.SetVSync(1);
  f.MotionBlurOn = f.Settings.Motblur == 1 ? 1 : 0;
  f.SmoothPasses = f.Settings.Smoothing == 1 ? 1 : 0;
  TextureMinFilter = GL_LINEAR_MIPMAP_NEAREST;
  glEnable(GL_LINE_SMOOTH);
  f.MusicOn = f.Settings.Plamusic == 1 ? 1 : 0;
  if (f.MusicOn == 1 && FileExists(ResolveDataPath(f.ExeDir, "gdata\\music\\Brisk.wav"))) {
    OpenMusicGraph(f);
    f.WavPlays = 0;
  }
  f.SoundOn = f.Settings.Plasound == 1 ? 1 : 0;
  v.ScreenWidth = v.Scene.Width;
  const TBlurSize blur = BlurSizeFor(v.Scene.Width, v.Scene.Height);
  v.BlurW = blur.Width;
  v.BlurH = blur.Height;
  glDepthFunc(GL_LEQUAL);
  // This only chooses the generation mode; sphere mapping takes effect where texture generation is
  // enabled.
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  ClearEffects(v.World().Flares);
  ClearEffects(v.World().Effects);
}

void LoadEndingPicture(TView& v, int32_t which, const std::string& path) {
  int32_t* const pictures[3] = {&v.EndTexture, &v.End2Texture, &v.TheEndTexture};
  // The pointer table has three entries, so any other number must leave before it is indexed.
  if (which < 0 || which > 2) return;
  LoadTexture(path, *pictures[which], TextureMinFilter);
}
