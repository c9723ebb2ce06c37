/*
 * Turns names under the data folder into full paths and loads textures and models from them. The
 * paths go through ResolveDataPath with the executable's folder, which the view's form holds.
 */
#include "presentation/asset_loading.h"

#include "engine/model.h"
#include "engine/texture_files.h"
#include "platform/data_path.h"
#include "presentation/view.h"

std::string FolderPath(const std::string& exeDir, std::string_view relative) {
  std::string path = ResolveDataPath(exeDir, relative);
  // The slash lets a file name be appended directly; an empty path becomes "/".
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string TextureFile(const TView& v, std::string_view relative) {
  return ResolveDataPath(v.Form.ExeDir, "gdata\\textures\\" + std::string(relative));
}

void LoadTextureNamed(const TView& v, std::string_view relative, int32_t& id) {
  LoadTexture(TextureFile(v, relative), id, TextureMinFilter);
}

void LoadModelNamed(const TView& v, TKVOGL_Model& model, std::string_view file,
                    std::string_view textureFolder, double ambient) {
  // Set before LoadFromFile, so the folder is in place while the model loads.
  model.TexturePath = FolderPath(v.Form.ExeDir, "gdata\\textures\\" + std::string(textureFolder));
  model.LoadFromFile(ResolveDataPath(v.Form.ExeDir, "gdata\\models\\" + std::string(file)), 0,
                     ambient, false);
}
