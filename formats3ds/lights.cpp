// Light records: omni lights and spot lights.

#include "formats3ds/record_readers.h"

namespace {

// The index is brought up to date before a list is chosen. The result refers to a vector inside
// db, so use it before the next rebuild changes that vector.
const std::vector<TChunkNode*>& LightsOfKind(TFile3DS& file, TChunkDatabase& db, bool spot) {
  RebuildObjectIndex(file, db);
  return spot ? db.SpotObjects : db.OmniObjects;
}

void LoadLightAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TLight3DS& light, bool spot) {
  light = TLight3DS{};
  // A missing or unsuitable root raises an error, but an index outside the list only leaves the
  // light at its defaults. The root must be tested for nil before its id is read.
  if (!db.Root) RaiseModelError(kErrNoDatabase);
  if (db.Root->Id != 0x4D4D && db.Root->Id != 0xC23D) RaiseModelError(kErrWrongDatabase);
  const std::vector<TChunkNode*>& lights = LightsOfKind(file, db, spot);
  if (index >= 0 && static_cast<size_t>(index) < lights.size())
    ReadLightRecord(file, lights[static_cast<size_t>(index)], light);
}

// Cases that load data end in break, so the data is dropped at the bottom. Flag chunks carry their
// meaning by being present; they load nothing and return at once.
void ReadLightChild(TFile3DS& file, TChunkNode* c, TLight3DS& light) {
  switch (c->Id) {
  case 0x0010:
    if (const TColorFData* v = LoadedDataAs<TColorFData>(file, c))
      light.Color = {v->Red, v->Green, v->Blue};
    break;
  // Both colour forms fill the same field, so the one that comes later in the file wins.
  case 0x0011:
    if (const TColor24Data* v = LoadedDataAs<TColor24Data>(file, c))
      light.Color = {ByteFraction(v->Red), ByteFraction(v->Green), ByteFraction(v->Blue)};
    break;
  case 0x4620:
    light.Off = 1;
    return;
  case 0x4625:
    light.Attenuate = 1;
    return;
  // May occur more than once; each chunk adds one name to the list.
  case 0x4654:
    if (const TStringData* v = LoadedDataAs<TStringData>(file, c))
      light.Exclude.push_back(v->Value);
    break;
  case 0x4659:
    ReadFloat(file, c, light.InnerRange);
    break;
  case 0x465A:
    ReadFloat(file, c, light.OuterRange);
    break;
  case 0x465B:
    ReadFloat(file, c, light.Multiplier);
    break;
  default:
    return;
  }
  DropChunkData(c);
}

void ReadSpotChild(TFile3DS& file, TChunkNode* c, TSpotLight3DS& spot) {
  switch (c->Id) {
  case 0x4627:
    spot.RayTraced = 1;
    return;
  // Either of the two ids turns shadows on.
  case 0x4630:
  case 0x4640:
    spot.CastShadows = 1;
    return;
  case 0x4641:
    if (const TLocalShadowData* v = LoadedDataAs<TLocalShadowData>(file, c)) {
      spot.ShadowBias = v->Bias;
      spot.ShadowFilter = v->Filter;
      spot.ShadowMapSize = static_cast<uint16_t>(v->MapSize);
      // Set only when the data could be decoded, so the flag is not raised without the three
      // values above.
      spot.LocalShadow = 1;
    }
    break;
  case 0x4650:
    spot.ShowCone = 1;
    return;
  case 0x4651:
    spot.Rectangular = 1;
    return;
  case 0x4652:
    spot.Overshoot = 1;
    return;
  case 0x4653:
    if (const TStringData* v = LoadedDataAs<TStringData>(file, c)) {
      spot.ProjectorName = v->Value;
      spot.UseProjector = 1;
    }
    break;
  case 0x4656:
    ReadFloat(file, c, spot.Roll);
    break;
  case 0x4657:
    ReadFloat(file, c, spot.Aspect);
    break;
  case 0x4658:
    ReadFloat(file, c, spot.RayBias);
    break;
  default:
    return;
  }
  DropChunkData(c);
}

} // namespace

int32_t CountOmniLights(TFile3DS& file, TChunkDatabase& db) {
  return static_cast<int32_t>(LightsOfKind(file, db, false).size());
}

int32_t CountSpotLights(TFile3DS& file, TChunkDatabase& db) {
  return static_cast<int32_t>(LightsOfKind(file, db, true).size());
}

// The 0x4600 chunk must be a direct child of the object, while 0x4610 is looked for at any depth
// below it. A non-nil Spot is what tells a spot light from an omni light. If there is no 0x4600
// chunk, the error comes before the record is cleared, so the caller's light is unchanged.
void ReadLightRecord(TFile3DS& file, TChunkNode* object, TLight3DS& light) {
  TChunkNode* l = SearchSiblingChunks(object->Children, 0x4600);
  if (!l) RaiseModelError(kErrWrongObjectType);
  TChunkNode* s = SearchChunkTree(object, 0x4610);
  light = TLight3DS{};
  if (s) light.Spot = std::make_unique<TSpotLight3DS>();
  // The object chunk's own data is its name.
  if (const TStringData* name = LoadedDataAs<TStringData>(file, object)) light.Name = name->Value;
  DropChunkData(object);
  if (const TVectorData* v = LoadedDataAs<TVectorData>(file, l)) light.Location = v->Value;
  // Reads the settings common to both kinds of light. A 0x4610 child falls into the default case
  // there and is handled below.
  for (TChunkNode* c = l->Children; c; c = c->Next) ReadLightChild(file, c, light);
  if (!s) return;
  // Without readable data the target and cone keep their defaults, but the child settings are
  // still read.
  if (const TSpotData* v = LoadedDataAs<TSpotData>(file, s)) {
    light.Spot->Target = v->Target;
    light.Spot->Hotspot = v->Hotspot;
    light.Spot->Falloff = v->Falloff;
  }
  for (TChunkNode* c = s->Children; c; c = c->Next) ReadSpotChild(file, c, *light.Spot);
}

void LoadOmniLightAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TLight3DS& light) {
  LoadLightAt(file, db, index, light, false);
}

void LoadSpotLightAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TLight3DS& light) {
  LoadLightAt(file, db, index, light, true);
}
