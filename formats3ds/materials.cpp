// Material records, the material index and the material list.

#include "formats3ds/record_cache.h"
#include "formats3ds/record_readers.h"

// Counts the material entries, makes a list of that size and fills it in a second walk. Both loops
// must step in the same way, or i would not match the count.
void RebuildMaterialIndex(TFile3DS& file, TChunkDatabase& db) {
  if (db.MaterialsDirty != 1) return;
  FreeIndexList(db.MaterialIndexList);
  // The 0x3D3D section is preferred and 0x3DAA is the fallback. Only one of them is indexed: when
  // 0x3D3D exists, even without materials, 0x3DAA is not searched.
  TChunkNode* parent = SearchChunkTree(db.Root, 0x3D3D);
  if (!parent) parent = SearchChunkTree(db.Root, 0x3DAA);
  int32_t count = 0;
  // The first entry is searched for in depth, the others only among its later siblings. The step
  // starts at m->Next because a sibling search can return the node it starts from, which would
  // make the loop endless.
  for (TChunkNode* m = SearchChunkTree(parent, 0xAFFF); m; m = SearchSiblingChunks(m->Next, 0xAFFF))
    ++count;
  NewIndexList(db.MaterialIndexList, count);
  if (!parent) return; // stays dirty: counted again next time
  int32_t i = 0;
  for (TChunkNode* m = SearchChunkTree(parent, 0xAFFF); m;
       m = SearchSiblingChunks(m->Next, 0xAFFF), ++i) {
    TChunkIndexEntry& entry = db.MaterialIndexList->Entries[static_cast<size_t>(i)];
    entry.Chunk = m;
    TChunkNode* name = SearchChunkTree(m, 0xA000);
    if (const TStringData* s = LoadedDataAs<TStringData>(file, name)) entry.Name = s->Value;
  }
  db.MaterialsDirty = 0;
}

int32_t CountMaterialEntries(TFile3DS& file, TChunkDatabase& db) {
  RebuildMaterialIndex(file, db);
  return db.MaterialIndexList ? db.MaterialIndexList->Count : 0;
}

namespace {

void CheckRootKind(const TChunkDatabase& db, bool materialLibraryToo) {
  if (!db.Root) RaiseModelError(kErrNoDatabase);
  uint16_t id = db.Root->Id;
  if (id != 0x4D4D && id != 0xC23D && !(materialLibraryToo && id == 0x3DAA))
    RaiseModelError(kErrWrongDatabase);
}

} // namespace

// Raises an error for a wrong root but returns nil for an index outside the list, which
// LoadMaterialAt turns into kErrInvalidIndex.
TChunkNode* MaterialEntryChunk(TFile3DS& file, TChunkDatabase& db, int32_t index) {
  CheckRootKind(db, true);
  RebuildMaterialIndex(file, db);
  const TChunkIndex* list = db.MaterialIndexList.get();
  if (!list || index < 0 || index >= list->Count) return nullptr;
  return list->Entries[static_cast<size_t>(index)].Chunk;
}

// The integer form 0x0030 takes precedence over the float form 0x0031, whatever their order in the
// file. With neither, the result is 0. A 0x0030 chunk that cannot be decoded also gives 0, as
// 0x0031 is then not tried.
float ReadPercentValue(TFile3DS& file, TChunkNode* container) {
  float result = 0;
  if (TChunkNode* c = SearchChunkTree(container, 0x0030)) {
    if (const TInt16Data* v = LoadedDataAs<TInt16Data>(file, c)) result = PercentFraction(v->Value);
    DropChunkData(c);
  } else if (TChunkNode* f = SearchChunkTree(container, 0x0031)) {
    if (const TFloatData* v = LoadedDataAs<TFloatData>(file, f)) result = v->Value;
    DropChunkData(f);
  }
  return result;
}

namespace {

void ApplyMapFlags(uint16_t flags, TBitmap3DS& b) {
  // Bit 0x0010 counts only together with 0x0001: flags 0x0001 give 2, 0x0011 give 1, and 0x0010
  // alone gives 0.
  b.Tiling = !(flags & 0x0001) ? 0 : (flags & 0x0010) ? 1 : 2;
  b.IgnoreAlpha = (flags & 0x0100) != 0;
  b.Filter = (flags & 0x0020) ? 1 : 0;
  b.Mirror = (flags & 0x0002) != 0;
  b.Negative = (flags & 0x0008) != 0;
  // The order of the tests settles which bit wins. 0x0080 comes first, and 0x0040 then only
  // chooses between 2 and 3, so 0x00C0 gives 3. 0x0200 beats 0x0040, so 0x0240 gives 4, while
  // 0x0040 alone gives 1.
  if (flags & 0x0080)
    b.SourceMode = (flags & 0x0040) ? 3 : 2;
  else if (flags & 0x0200)
    b.SourceMode = 4;
  else if (flags & 0x0040)
    b.SourceMode = 1;
  else
    b.SourceMode = 0;
}

TColor3DS ColorOfBytes(const TColor24Data& c) {
  return {ByteFraction(c.Red), ByteFraction(c.Green), ByteFraction(c.Blue)};
}

} // namespace

// Looks at direct children only and leaves fields without a chunk as they were. If both percent
// forms are present the later one wins, unlike in ReadPercentValue.
void ReadMapSettings(TFile3DS& file, TChunkNode* map, TBitmap3DS& b) {
  for (TChunkNode* c = map->Children; c; c = c->Next) {
    switch (c->Id) {
    case 0x0030:
      if (const TInt16Data* v = LoadedDataAs<TInt16Data>(file, c))
        b.Percent = PercentFraction(v->Value);
      break;
    case 0x0031:
      ReadFloat(file, c, b.Percent);
      break;
    case 0xA300:
      if (const TStringData* s = LoadedDataAs<TStringData>(file, c)) b.Name = s->Value;
      break;
    case 0xA351:
      if (const TUInt16Data* v = LoadedDataAs<TUInt16Data>(file, c)) ApplyMapFlags(v->Value, b);
      break;
    case 0xA353:
      ReadFloat(file, c, b.Blur);
      break;
    case 0xA354:
      ReadFloat(file, c, b.UScale);
      break;
    case 0xA356:
      ReadFloat(file, c, b.VScale);
      break;
    case 0xA358:
      ReadFloat(file, c, b.UOffset);
      break;
    case 0xA35A:
      ReadFloat(file, c, b.VOffset);
      break;
    case 0xA35C:
      ReadFloat(file, c, b.Rotation);
      break;
    case 0xA360:
    case 0xA362:
    case 0xA364:
    case 0xA366:
    case 0xA368: {
      // The order must follow the ids, which go up in steps of 2: 0xA364 gives (0xA364 - 0xA360) /
      // 2 = 2, which is RedTint.
      TColor3DS* tints[] = {&b.Tint1, &b.Tint2, &b.RedTint, &b.GreenTint, &b.BlueTint};
      if (const TColor24Data* v = LoadedDataAs<TColor24Data>(file, c))
        *tints[(c->Id - 0xA360) / 2] = ColorOfBytes(*v);
      break;
    }
    default:
      continue; // passed over without loading
    }
    DropChunkData(c);
  }
}

namespace {

// The bitmap that a map, mask or procedure chunk fills; nil for other ids.
TBitmap3DS* BitmapOfChunk(TMaterial3DS& m, uint16_t id) {
  // A settings chunk and a procedure chunk for the same slot lead to one bitmap, which they fill
  // in turn with different fields. Reflect.Map has a settings chunk only. A new map id must be
  // added here, or ReadMaterialChild raises an error for it.
  switch (id) {
  case 0xA200:
  case 0xA320:
    return &m.Texture.Map;
  case 0xA33A:
  case 0xA321:
    return &m.Texture2.Map;
  case 0xA210:
  case 0xA322:
    return &m.Opacity.Map;
  case 0xA230:
  case 0xA324:
    return &m.Bump.Map;
  case 0xA204:
  case 0xA325:
    return &m.SpecMap.Map;
  case 0xA33C:
  case 0xA326:
    return &m.ShinMap.Map;
  case 0xA33D:
  case 0xA328:
    return &m.IllumMap.Map;
  case 0xA220:
    return &m.Reflect.Map;
  case 0xA33E:
  case 0xA32A:
    return &m.Texture.Mask;
  case 0xA340:
  case 0xA32C:
    return &m.Texture2.Mask;
  case 0xA342:
  case 0xA32E:
    return &m.Opacity.Mask;
  case 0xA344:
  case 0xA330:
    return &m.Bump.Mask;
  case 0xA348:
  case 0xA332:
    return &m.SpecMap.Mask;
  case 0xA346:
  case 0xA334:
    return &m.ShinMap.Mask;
  case 0xA34A:
  case 0xA336:
    return &m.IllumMap.Mask;
  case 0xA34C:
  case 0xA338:
    return &m.Reflect.Mask;
  default:
    return nullptr;
  }
}

// The range also covers ids that no slot uses, such as 0xA323. ReadMaterialChild asks
// BitmapOfChunk first, so those have already been refused.
bool IsProcedureChunk(uint16_t id) {
  return id >= 0xA320 && id <= 0xA338;
}

// 0x0011 sets the colour, a later 0x0012 replaces it; a container without either keeps 0.
void ReadColorContainer(TFile3DS& file, TChunkNode* container, TColor3DS& color) {
  // Going by id and not by file order makes the result the same however the two chunks are
  // arranged.
  for (uint16_t id : {uint16_t{0x0011}, uint16_t{0x0012}}) {
    TChunkNode* c = SearchChunkTree(container, id);
    if (!c) continue;
    if (const TColor24Data* v = LoadedDataAs<TColor24Data>(file, c)) color = ColorOfBytes(*v);
    DropChunkData(c);
  }
}

// Handles one child of a material entry. Cases that load the chunk's own data break to the drop at
// the end; flags, and cases whose helpers drop what they load, return. Unknown ids raise
// kErrInvalidChunk, whereas the light and mesh readers pass over them.
void ReadMaterialChild(TFile3DS& file, TChunkNode* c, TMaterial3DS& m) {
  uint16_t id = c->Id;
  // These ids are accepted but not used. They must be caught before the switch, whose default case
  // would raise an error.
  if ((id >= 0x8000 && id <= 0x80FF) || id == 0xA042 || id == 0xA082) return;
  switch (id) {
  case 0xA000:
    if (const TStringData* s = LoadedDataAs<TStringData>(file, c)) m.Name = s->Value;
    break;
  case 0xA010:
    return ReadColorContainer(file, c, m.Ambient);
  case 0xA020:
    return ReadColorContainer(file, c, m.Diffuse);
  case 0xA030:
    return ReadColorContainer(file, c, m.Specular);
  case 0xA040:
    m.Shininess = ReadPercentValue(file, c);
    return;
  case 0xA041:
    m.ShinStrength = ReadPercentValue(file, c);
    return;
  case 0xA050:
    m.Transparency = ReadPercentValue(file, c);
    return;
  case 0xA052:
    m.TransFalloff = ReadPercentValue(file, c);
    return;
  case 0xA053:
    m.Blur = ReadPercentValue(file, c);
    return;
  case 0xA084:
    m.SelfIllumPct = ReadPercentValue(file, c);
    return;
  case 0xA080:
    m.SelfIllum = 1;
    return;
  case 0xA081:
    m.TwoSided = 1;
    return;
  case 0xA083:
    m.Additive = 1;
    return;
  case 0xA088:
    m.FaceMap = 1;
    return;
  case 0xA08C:
    m.Soften = 1;
    return;
  case 0xA08E:
    m.WireAbs = 1;
    return;
  case 0xA240:
    m.UseFalloff = 1;
    return;
  case 0xA250:
    m.UseBlur = 1;
    return;
  // Writes the same field as 0xA100, so the later of the two chunks decides.
  case 0xA085:
    m.Shading = 0;
    return;
  case 0xA087:
    ReadFloat(file, c, m.WireSize);
    break;
  case 0xA100:
    if (const TInt16Data* v = LoadedDataAs<TInt16Data>(file, c)) m.Shading = v->Value;
    break;
  // Works on the value read so far, so it affects only a 0xA050 chunk that came earlier: 0.25
  // becomes -0.25.
  case 0xA08A:
    m.Transparency = -m.Transparency;
    return;
  case 0xA310:
    if (const TAutoReflectData* v = LoadedDataAs<TAutoReflectData>(file, c)) {
      uint8_t flags = static_cast<uint8_t>(v->Flags & 0xFF);
      m.Reflect.UseAuto = 1;
      // Bit 0x01 turns on both options, 0x08 only A and 0x10 only B. Flags 0x18 therefore also
      // give both.
      m.Reflect.AutoOptionA = (flags & 0x09) != 0;
      m.Reflect.AutoOptionB = (flags & 0x11) != 0;
      m.Reflect.AutoSize = v->Size;
      m.Reflect.AutoFrameStep = v->FrameStep;
    }
    break;
  default: {
    TBitmap3DS* bitmap = BitmapOfChunk(m, id);
    if (!bitmap) RaiseModelError(kErrInvalidChunk);
    if (!IsProcedureChunk(id)) {
      ReadMapSettings(file, c, *bitmap);
      if (id == 0xA230) {
        // Has to follow ReadMapSettings, because a value found here replaces the percent read from
        // the general chunks.
        TChunkNode* bump = SearchChunkTree(c, 0xA252);
        if (const TInt16Data* v = LoadedDataAs<TInt16Data>(file, bump))
          m.Bump.Map.Percent = PercentFraction(v->Value);
        DropChunkData(bump);
      }
      return;
    }
    if (TRawData* raw = LoadedDataAs<TRawData>(file, c)) {
      // The size is stored before the move empties the byte vector.
      bitmap->DataSize = static_cast<int32_t>(raw->Bytes.size());
      bitmap->Data = std::move(raw->Bytes);
    }
    break;
  }
  }
  DropChunkData(c);
}

} // namespace

void ReadMaterialRecord(TFile3DS& file, TChunkNode* entry, TMaterial3DS& material) {
  // Checked before the record is cleared, so a wrong chunk leaves the caller's material as it was.
  if (!entry || entry->Id != 0xAFFF) RaiseModelError(kErrInvalidChunk);
  material = TMaterial3DS{};
  // Children are applied in file order, so a repeated setting takes its last value.
  for (TChunkNode* c = entry->Children; c; c = c->Next) ReadMaterialChild(file, c, material);
}

void LoadMaterialAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TMaterial3DS& material) {
  material = TMaterial3DS{};
  TChunkNode* entry = MaterialEntryChunk(file, db, index);
  if (!entry) RaiseModelErrorFmt(kErrInvalidIndex, index);
  ReadMaterialRecord(file, entry, material);
}

int32_t TMaterialList::GetCount() {
  return CacheTotal(Cache, [&] { return CountMaterialEntries(Source, Source.Database); });
}

// Passes two steps to the cache helper: one counts the materials, the other decodes the record at
// this index.
TMaterial3DS* TMaterialList::GetItem(int32_t index) {
  return CacheItem(
      Cache, index, [&] { return CountMaterialEntries(Source, Source.Database); },
      [&](TMaterial3DS& m) { LoadMaterialAt(Source, Source.Database, index, m); });
}
