#pragma once
// Pictures for the textures that model materials name.

#include <functional>
#include <string>

#include "tools/sample_data/mesh.h"
#include "tools/sample_data/output.h"

// Writes every texture a model's materials name into "gdata/textures/" + folder, as the name
// with its last three letters replaced by "kvt". Each picture is the material's colour with a
// pattern chosen by the name; colourOf, when given, picks another colour per material. A file
// already written this run is not written again.
void SaveModelTextures(TGdataOut& out, const TGenModel& model, const std::string& folder,
                       const std::function<TRgba(const TGenMaterial&)>& colourOf = {});
// A colour picker that mixes every material's colour toward tint by amount.
std::function<TRgba(const TGenMaterial&)> Tinted(TRgba tint, float amount);
