#pragma once
// The records that the reader builds from a model file: materials, meshes, lights and the
// motions of mesh nodes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats3ds/basic_types.h"

struct TColor3DS {
  float Red = 0, Green = 0, Blue = 0;
};

// One texture map or mask.
struct TBitmap3DS {
  std::string Name;
  float Percent = 0;
  int32_t Tiling = 0;
  uint8_t IgnoreAlpha = 0;
  int32_t Filter = 0;
  float Blur = 0;
  uint8_t Mirror = 0;
  uint8_t Negative = 0;
  float UScale = 1, VScale = 1;
  float UOffset = 0, VOffset = 0;
  float Rotation = 0;
  int32_t SourceMode = 0;
  TColor3DS Tint1{0, 0, 0}, Tint2{1, 1, 1}, RedTint{1, 0, 0}, GreenTint{0, 1, 0}, BlueTint{0, 0, 1};
  int32_t DataSize = 0;      // length of the procedure bytes
  std::vector<uint8_t> Data; // the procedure bytes
};

struct TMapSet3DS {
  TBitmap3DS Map;
  TBitmap3DS Mask;
};

// The reflection map with its automatic settings.
struct TRMapSet3DS {
  TBitmap3DS Map;
  uint8_t UseAuto = 0;
  uint8_t AutoOptionA = 0;
  uint8_t AutoOptionB = 0;
  int32_t AutoSize = 100;
  int32_t AutoFrameStep = 1;
  TBitmap3DS Mask;
};

// Colours 0..1; the fractions are percentages divided by 100.
struct TMaterial3DS {
  std::string Name;
  TColor3DS Ambient, Diffuse, Specular;
  float Shininess = 0;
  float ShinStrength = 0;
  float Blur = 0;
  float Transparency = 0;
  float TransFalloff = 0;
  float SelfIllumPct = 0;
  float WireSize = 1;
  int32_t Shading = 3;
  uint8_t UseBlur = 0;
  uint8_t UseFalloff = 0;
  uint8_t TwoSided = 0;
  uint8_t SelfIllum = 0;
  uint8_t Additive = 0;
  uint8_t WireAbs = 0;
  uint8_t FaceMap = 0;
  uint8_t Soften = 0;
  TMapSet3DS Texture, Texture2, Opacity, Bump, SpecMap, ShinMap, IllumMap;
  TRMapSet3DS Reflect;
};

// One material group of a mesh: the faces drawn with a material.
struct TObjMat3DS {
  std::string MaterialName;
  uint16_t GroupFaceCount = 0;
  std::vector<uint16_t> GroupFaces;
};

// Every count equals the length of its array; an absent array is empty.
struct TMesh3DS {
  std::string Name;
  uint8_t Hidden = 0, LofterVisible = 0, Matte = 0, NoCastShadows = 0, Fast = 0,
          NoReceiveShadows = 0, Frozen = 0;
  uint16_t VertCount = 0;
  std::vector<TVector3DS> VertArray;
  uint16_t VertFlagCount = 0;
  std::vector<uint16_t> VertFlagArray;
  uint16_t TexVertCount = 0;
  std::vector<TTexVert3DS> TexVertArray;
  uint8_t HasMapInfo = 0;
  uint16_t MapKind = 0;
  float MapTileU = 1, MapTileV = 1;
  TVector3DS MapIconPos;
  float MapIconScale = 1;
  std::array<float, 12> MapMatrix{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  float MapPlanarWidth = 1, MapPlanarHeight = 1, MapCylHeight = 1;
  std::array<float, 12> LocalMatrix{}; // x axis, y axis, z axis, origin
  uint16_t FaceCount = 0;
  std::vector<TFace3DS> FaceArray;
  std::vector<uint32_t> SmoothArray; // one mask per face, or empty
  uint8_t HasBoxMap = 0;
  std::array<std::string, 6> BoxMapNames;
  uint8_t PaletteColor = 0;
  uint16_t GroupCount = 0;
  std::vector<TObjMat3DS> GroupArray;
  uint8_t Procedural = 0;
  int32_t ProcDataSize = 0;
  std::string ProcName;
  std::vector<uint8_t> ProcData;
};

struct TSpotLight3DS {
  TVector3DS Target{1, 1, 1};
  float Hotspot = 44; // degrees
  float Falloff = 45; // degrees
  float Roll = 0;
  float Aspect = 1;
  uint8_t CastShadows = 0;
  int32_t RayTraced = 0;
  uint8_t LocalShadow = 0;
  float ShadowBias = 1;
  float ShadowFilter = 3;
  uint16_t ShadowMapSize = 512;
  float RayBias = 1;
  int32_t Rectangular = 0;
  uint8_t ShowCone = 0;
  uint8_t Overshoot = 0;
  uint8_t UseProjector = 0;
  std::string ProjectorName;
};

struct TLight3DS {
  std::string Name;
  TVector3DS Location;
  TColor3DS Color{0.708852f, 0.708852f, 0.708852f};
  float Multiplier = 1;
  uint8_t Off = 0;
  uint8_t Attenuate = 0;
  float InnerRange = 10;
  float OuterRange = 100;
  std::vector<std::string> Exclude;
  std::unique_ptr<TSpotLight3DS> Spot; // nil for an omni light
};

// The motion of one mesh node; a track that the node lacks has count 0 and empty arrays.
struct TKFMesh3DS {
  std::string Name;   // name, or name.instance
  std::string Parent; // the parent's name (with .instance), empty when none
  uint16_t NodeFlags1 = 0, NodeFlags2 = 0;
  TVector3DS Pivot;
  std::string Instance;
  TVector3DS BoundMin, BoundMax;
  int32_t PosKeyCount = 0;
  uint16_t PosFlags = 0;
  std::vector<TKeyHeader3DS> PosKeys;
  std::vector<TVector3DS> Positions;
  int32_t RotKeyCount = 0;
  uint16_t RotFlags = 0;
  std::vector<TKeyHeader3DS> RotKeys;
  std::vector<TRotation3DS> Rotations;
  int32_t ScaleKeyCount = 0;
  uint16_t ScaleFlags = 0;
  std::vector<TKeyHeader3DS> ScaleKeys;
  std::vector<TVector3DS> Scales;
  int32_t MorphKeyCount = 0;
  uint16_t MorphFlags = 0;
  std::vector<TKeyHeader3DS> MorphKeys;
  std::vector<std::string> Morphs;
  int32_t HideKeyCount = 0;
  uint16_t HideFlags = 0;
  std::vector<TKeyHeader3DS> HideKeys;
  float MorphSmooth = 0;
};
