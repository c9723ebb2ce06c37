#pragma once
// What a model keeps of a file's materials and lights, and the sorted name lists that hold them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values.h"

struct TMaterial3DS;
struct TLight3DS;

struct TMaterial {
  TColor4 Ambient{};
  TColor4 Diffuse{};
  TColor4 Specular{};
  TColor4 Emission{};
  int32_t Shininess = 0; // 0..128
  uint32_t ShadeModel = 0;
  uint8_t TwoSided = 0;
  std::string TextureName; // empty: no texture
  uint32_t TextureId = 0;
  uint32_t WrapS = 0;
  uint32_t WrapT = 0;
  uint32_t EnvMode = 0;
};

struct TVec4f {
  float x, y, z, w;
};

struct TModelLight {
  uint8_t Enabled = 0;
  uint8_t Kind = 0; // 0 omni, 1 spot
  TVec4f Position{};
  TColor4 Ambient{};
  TColor4 Diffuse{};
  TColor4 Specular{};
  TVec4f Direction{};
  float Cutoff = 0; // degrees
};

// Raised when a second entry's name equals one already listed.
class EStringListError : public std::runtime_error {
public:
  EStringListError() : std::runtime_error("String list does not allow duplicates") {}
};

// Names compare without the case of a..z.
int CompareNamesIgnoreCase(std::string_view a, std::string_view b);

// Items kept sorted by name, refusing a name already listed.
template <class T> class TSortedNameList {
public:
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  T& operator[](int32_t index) { return Items[index]; }
  const T& operator[](int32_t index) const { return Items[index]; }
  const std::string& Name(int32_t index) const { return Names[index]; }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }

  // The new item, in its sorted place; EStringListError for a name already listed.
  T& Add(const std::string& name) {
    const int32_t at = LowerBound(name);
    if (at < Count() && CompareNamesIgnoreCase(Names[at], name) == 0) throw EStringListError();
    Names.insert(Names.begin() + at, name);
    return *Items.insert(Items.begin() + at, T{});
  }
  // -1 when the name is not listed.
  int32_t IndexOf(std::string_view name) const {
    const int32_t at = LowerBound(name);
    return at < Count() && CompareNamesIgnoreCase(Names[at], name) == 0 ? at : -1;
  }
  void Clear() {
    Names.clear();
    Items.clear();
  }

private:
  int32_t LowerBound(std::string_view name) const {
    int32_t lo = 0, hi = Count();
    while (lo < hi) {
      const int32_t mid = (lo + hi) / 2;
      if (CompareNamesIgnoreCase(Names[mid], name) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }

  std::vector<std::string> Names;
  std::vector<T> Items;
};

using TMaterialTable = TSortedNameList<TMaterial>;
using TModelLightTable = TSortedNameList<TModelLight>;

// A file material; ambientOffset is added to the ambient red, green and blue.
TMaterial MakeMaterial(const TMaterial3DS& source, double ambientOffset);
// The material of a file that has none.
TMaterial DefaultMaterial();
// Ambient, diffuse or specular alpha of exactly 0 becomes 1 (done when a mesh list is compiled).
void OpaqueZeroAlphas(TMaterial& m);
// An omni light (no Spot record) or a spot light.
TModelLight MakeModelLight(const TLight3DS& source);
