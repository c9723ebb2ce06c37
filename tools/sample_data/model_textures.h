#pragma once
// Pictures for the textures that model materials name.

#include <functional>
#include <string>

#include "tools/sample_data/mesh.h"
#include "tools/sample_data/output.h"

// Writes every texture a model's materials name into "gdata/textures/" + folder, as the name
// with its last three letters replaced by "kvt". Each picture is the material's colour with a
// pattern chosen by the name; colourOf, when given, picks another colour per material, and
// pictureOf, when given, may paint a material's picture itself (an empty picture leaves it to
// the pattern). A file already written this run is not written again.
using TMaterialPicture = std::function<TImage(const TGenMaterial&, uint32_t seed)>;
void SaveModelTextures(TGdataOut& out, const TGenModel& model, const std::string& folder,
                       const std::function<TRgba(const TGenMaterial&)>& colourOf = {},
                       const TMaterialPicture& pictureOf = {});
// A colour picker that mixes every material's colour toward tint by amount.
std::function<TRgba(const TGenMaterial&)> Tinted(TRgba tint, float amount);
