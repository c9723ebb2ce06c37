// A world's board-piece models and its reflection, seabed and sky pictures.

#include <GL/gl.h>

#include "engine/texture_files.h"
#include "game/world_assets.h"
#include "platform/byte_file.h"
#include "presentation/startup.h"
#include "presentation/view.h"

void LoadWorldAssets(TView& v, int32_t n) {
  const TWorldAssetPlan plan = WorldAssetPlan(v.Form.ExeDir, n);
  auto& slots = v.Form.Textures;
  // Piece textures are minified without mipmaps.
  TextureMinFilter = GL_NEAREST;
  for (const TPieceLoad& piece : plan.Pieces) {
    TKVOGL_Model& model = v.WorldModels[piece.Slot];
    model.TexturePath = piece.TextureFolder;
    model.LoadFromFile(piece.ModelFile, 0, -0.9, false);
    model.BuildReversedLists(); // the opaque pieces are drawn nearest first
  }
  TextureMinFilter = GL_LINEAR_MIPMAP_NEAREST;
  LoadTexture(plan.Reflection, v.Form.ReflectionTexture, TextureMinFilter);
  if (FileExists(plan.Bottom)) LoadTexture(plan.Bottom, slots[Slot::Bottom], TextureMinFilter);
  if (FileExists(plan.Sky))
    LoadTexture(plan.Sky, slots[Slot::Sky], TextureMinFilter);
  else
    slots[Slot::Sky] = 0;
}
