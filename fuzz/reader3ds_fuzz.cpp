// Opens a buffer as a model file and asks for every record of every list and both release
// queries (decoding is lazy, so each request decodes more of the file).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "formats3ds/file3ds.h"

namespace {

// Every item of one list, each read on its own so that one bad record hides no other.
template <class Total, class Item> void ReadAll(Total total, Item item) {
  int32_t count = 0;
  try {
    count = total();
  } catch (const std::runtime_error&) {
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    try {
      item(i);
    } catch (const std::runtime_error&) {
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<TFile3DS> file;
  try {
    file = TFile3DS::CreateForBuffer(std::vector<uint8_t>(data, data + size));
    file->ReleaseOfFile();
    file->ReleaseOfMeshData();
  } catch (const std::runtime_error&) {
    if (!file) return 0;
  }
  TObjectList& objects = *file->Objects;
  ReadAll([&] { return file->Materials->GetCount(); },
          [&](int32_t i) { file->Materials->GetItem(i); });
  ReadAll([&] { return objects.GetMeshTotal(); }, [&](int32_t i) { objects.GetMeshItem(i); });
  ReadAll([&] { return objects.GetOmniTotal(); }, [&](int32_t i) { objects.GetOmniItem(i); });
  ReadAll([&] { return objects.GetSpotTotal(); }, [&](int32_t i) { objects.GetSpotItem(i); });
  ReadAll([&] { return file->KeyFramer->GetMeshMotionTotal(); },
          [&](int32_t i) { file->KeyFramer->GetMeshMotionItem(i); });
  return 0;
}
