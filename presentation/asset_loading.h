#pragma once
// Shared textures and models by their names under the data folder.

#include <cstdint>
#include <string>
#include <string_view>

struct TView;
struct TKVOGL_Model;

// A folder under exeDir, found without letter case, with one trailing slash.
std::string FolderPath(const std::string& exeDir, std::string_view relative);
// "gdata\textures\" + relative, found without letter case.
std::string TextureFile(const TView& v, std::string_view relative);
// A texture under "gdata\textures\" with TextureMinFilter; a missing file leaves id as it was.
void LoadTextureNamed(const TView& v, std::string_view relative, int32_t& id);
// A model of "gdata\models\" textured from a folder under "gdata\textures\".
void LoadModelNamed(const TView& v, TKVOGL_Model& model, std::string_view file,
                    std::string_view textureFolder, double ambient);
