// The object list: meshes, omni lights and spot lights, each read on first use.

#include "formats3ds/record_cache.h"
#include "formats3ds/record_readers.h"

// A model without meshes leaves the cache empty, which also means "not counted", so the count is
// taken again on every call.
int32_t TObjectList::GetMeshTotal() {
  return CacheTotal(MeshCache, [&] { return CountMeshObjects(Source, Source.Database); });
}

// The cache owns the record. If loading throws, the slot stays empty and the next call tries
// again; an index out of range throws EListError unless the list is empty.
TMesh3DS* TObjectList::GetMeshItem(int32_t index) {
  return CacheItem(
      MeshCache, index, [&] { return CountMeshObjects(Source, Source.Database); },
      [&](TMesh3DS& m) { LoadMeshAt(Source, Source.Database, index, m); });
}

int32_t TObjectList::GetOmniTotal() {
  return CacheTotal(OmniCache, [&] { return CountOmniLights(Source, Source.Database); });
}

TLight3DS* TObjectList::GetOmniItem(int32_t index) {
  return CacheItem(
      OmniCache, index, [&] { return CountOmniLights(Source, Source.Database); },
      [&](TLight3DS& l) { LoadOmniLightAt(Source, Source.Database, index, l); });
}

// Spot lights have their own cache and numbering: index 0 here and in GetOmniItem are different
// lights.
int32_t TObjectList::GetSpotTotal() {
  return CacheTotal(SpotCache, [&] { return CountSpotLights(Source, Source.Database); });
}

TLight3DS* TObjectList::GetSpotItem(int32_t index) {
  return CacheItem(
      SpotCache, index, [&] { return CountSpotLights(Source, Source.Database); },
      [&](TLight3DS& l) { LoadSpotLightAt(Source, Source.Database, index, l); });
}

// Destroys the records, so pointers from the Get...Item methods end here; the next total is
// counted afresh.
void TObjectList::ClearCaches() {
  MeshCache.clear();
  OmniCache.clear();
  SpotCache.clear();
}
