/*
 * Converts file materials and lights into the values that are later handed to GL, and defines the
 * name order that TSortedNameList searches by. Alpha is settled in two steps: MakeMaterial takes
 * it from the file, and OpaqueZeroAlphas corrects zeros when a mesh list is compiled.
 */
#include "engine/model_materials.h"

#include <GL/gl.h>

#include <cmath>

#include "engine/delphi_math.h"
#include "formats3ds/records3ds.h"

// Folds only A..Z and compares other bytes as unsigned values. When one name begins the other, the
// shorter sorts first: "Wall" comes before "wall2".
int CompareNamesIgnoreCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int d = fold(a[i]) - fold(b[i]);
    if (d != 0) return d;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

namespace {

TColor4 WithAlpha(const TColor3DS& c, float alpha) {
  return {c.Red, c.Green, c.Blue, alpha};
}

} // namespace

TMaterial MakeMaterial(const TMaterial3DS& source, double ambientOffset) {
  TMaterial m;
  // The size of the transparency value is used directly as alpha, so 0 gives alpha 0 until
  // OpaqueZeroAlphas makes it 1.
  const float alpha = std::fabs(source.Transparency);
  m.Ambient = {static_cast<float>(source.Ambient.Red + ambientOffset),
               static_cast<float>(source.Ambient.Green + ambientOffset),
               static_cast<float>(source.Ambient.Blue + ambientOffset), alpha};
  m.Diffuse = WithAlpha(source.Diffuse, alpha);
  m.Specular = WithAlpha(source.Specular, alpha);
  m.Emission = {0, 0, 0, 0};
  // A file value of 0.5 gives 64; GL accepts 0 to 128.
  m.Shininess = Round(source.Shininess * 128.0);
  m.ShadeModel = source.Shading == 0 || source.Shading == 1 ? GL_FLAT : GL_SMOOTH;
  m.TwoSided = source.TwoSided;
  m.TextureName = source.Texture.Map.Name;
  m.WrapS = GL_REPEAT;
  m.WrapT = GL_REPEAT;
  // GL_DECAL lays the texture over the lit colour, while GL_MODULATE multiplies the two.
  m.EnvMode = source.Shininess == 0 ? GL_DECAL : GL_MODULATE;
  return m;
}

TMaterial DefaultMaterial() {
  TMaterial m;
  m.Ambient = {0.1f, 0.1f, 0.1f, 1};
  m.Diffuse = {0.5f, 0.5f, 0.5f, 1};
  m.Specular = {1, 1, 1, 1};
  m.Emission = {0, 0, 0, 1};
  m.Shininess = 128;
  m.ShadeModel = GL_SMOOTH;
  return m;
}

void OpaqueZeroAlphas(TMaterial& m) {
  for (TColor4* c : {&m.Ambient, &m.Diffuse, &m.Specular})
    if (c->a == 0) c->a = 1;
}

TModelLight MakeModelLight(const TLight3DS& source) {
  TModelLight l;
  const TVector3DS& at = source.Location;
  const TColor3DS& c = source.Color;
  l.Enabled = source.Off ? 0 : 1;
  l.Kind = source.Spot ? 1 : 0;
  l.Position = {at.x, at.y, at.z, 1};
  // Ambient is a fifth of the light's colour: red 1 gives 0.2.
  l.Ambient = {static_cast<float>(c.Red / 5.0), static_cast<float>(c.Green / 5.0),
               static_cast<float>(c.Blue / 5.0), 1};
  l.Diffuse = {c.Red, c.Green, c.Blue, 1};
  l.Specular = l.Diffuse;
  if (source.Spot) {
    const TVector3DS& to = source.Spot->Target;
    // Points from the light to its target and is not normalized.
    l.Direction = {to.x - at.x, to.y - at.y, to.z - at.z, 0};
    l.Cutoff = source.Spot->Falloff;
  } else {
    // GL's cutoff value for a light that shines in all directions.
    l.Cutoff = 180;
  }
  return l;
}
