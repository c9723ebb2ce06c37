/*
 * Gives each chunk layout a plain record type and joins them all in the variant TChunkData, which
 * a chunk node owns once its data is loaded. The id selects the record: WithRecordType maps it to
 * a type, a Decode overload fills that type from the stream, and ChunkDataAs hands it back by
 * type. Lookup by type needs each alternative to be distinct, so layouts of the same shape still
 * have their own structs. A new layout needs a struct, a variant entry, a case in WithRecordType
 * and a Decode overload.
 */
#pragma once
// The decoded data part of one chunk, one record type per layout.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "formats3ds/basic_types.h"

struct TUInt32Data {
  uint32_t Value = 0;
};
struct TColorFData { // 0..1
  float Red = 0, Green = 0, Blue = 0;
};
struct TColor24Data { // 0..255
  uint8_t Red = 0, Green = 0, Blue = 0;
};
struct TInt16Data {
  int16_t Value = 0;
};
struct TUInt16Data {
  uint16_t Value = 0;
};
struct TFloatData {
  float Value = 0;
};
struct TByteData {
  uint8_t Value = 0;
};
struct TVectorData {
  TVector3DS Value;
};
struct TFloat4Data {
  float Values[4] = {};
};
struct TLayerFogData {
  float ZMin = 0, ZMax = 0, Density = 0;
  int32_t Flags = 0;
};
// The float stands first in the file.
struct TViewData {
  TVector3DS Target;
  float Width = 0;
};
// Target is declared first but stored last, after the four floats.
struct TViewUserData {
  TVector3DS Target;
  float Width = 0, XYAngle = 0, YZAngle = 0, BackAngle = 0;
};
struct TMatrixData {
  float Values[12] = {};
};
struct TMapInfoData {
  uint16_t MapKind = 0;
  float TileU = 0, TileV = 0;
  TVector3DS IconPos;
  float IconScale = 0;
  float Matrix[12] = {};
  float PlanarWidth = 0, PlanarHeight = 0, CylHeight = 0;
};
struct TSpotData {
  TVector3DS Target;
  float Hotspot = 0, Falloff = 0;
};
struct TLocalShadowData {
  float Bias = 0, Filter = 0;
  int16_t MapSize = 0;
};
struct TCameraData {
  TVector3DS Position, Target;
  float Roll = 0, Focal = 0;
};
struct TCameraRangesData {
  float Near = 0, Far = 0;
};
struct TViewportLayoutData {
  int16_t Values[7] = {};
};
struct TViewportData {
  int16_t Values[7] = {};
  float A = 0;
  TVector3DS V;
  float B = 0, C = 0;
  std::string Name;
};
struct TViewportSizeData {
  uint16_t Values[4] = {};
};
struct TAutoReflectData {
  uint8_t OptionA = 0, OptionB = 0;
  int16_t Flags = 0;
  int32_t Size = 0, FrameStep = 0;
};
struct TKFSegmentData {
  uint32_t First = 0, Last = 0;
};
struct TKFHeaderData {
  int16_t Revision = 0;
  std::string Name;
  uint32_t AnimLength = 0;
};
struct TNodeHeaderData {
  std::string Name;
  uint16_t Flags1 = 0, Flags2 = 0;
  int16_t ParentId = 0;
};
struct TBoundBoxData {
  TVector3DS Min, Max;
};
// Shared by the ids whose data is a single string, including 0x80F0, whose record is never loaded
// from the file.
struct TStringData {
  std::string Value;
};
// Exactly six strings are read, one after another, with no count stored before them.
struct TBoxMapData {
  std::array<std::string, 6> Names;
};
struct TPointArrayData { // 0x4110
  std::vector<TVector3DS> Points;
};
struct TVertFlagArrayData { // 0x4111
  std::vector<uint16_t> Flags;
};
struct TFaceArrayData { // 0x4120
  std::vector<TFace3DS> Faces;
};
// The name comes first in the file, then a 16-bit count and that many entries.
struct TMaterialGroupData { // 0x4130
  std::string Name;
  std::vector<uint16_t> Faces;
};
struct TTexVertArrayData { // 0x4140
  std::vector<TTexVert3DS> Coords;
};
// The file has no count for these; it is worked out from the chunk's Size and limited to 65535.
struct TSmoothArrayData { // 0x4150
  std::vector<uint32_t> Masks;
};
// The bytes of the data part: procedures, extra data and every id without a layout of its own.
struct TRawData {
  std::vector<uint8_t> Bytes;
};

// A keyframe track: the header, then one key header and one value per key.
template <class Value> struct TTrackData3DS {
  // After decoding, KeyCount equals Keys.size(). Code that adds or removes keys has to keep the
  // two in step itself.
  TTrackHeader3DS Header;
  std::vector<TKeyHeader3DS> Keys;
  // Runs parallel to Keys, except in a THideTrackData, where it stays empty and must not be
  // indexed by key.
  std::vector<Value> Values;
};
// Marks a track without values: Decode tests for this type at compile time and then neither sizes
// nor reads Values.
struct TNoTrackValue {};
using TVectorTrackData = TTrackData3DS<TVector3DS>;     // 0xB020, 0xB022, 0xB025
using TRotationTrackData = TTrackData3DS<TRotation3DS>; // 0xB021
using TFloatTrackData = TTrackData3DS<float>;           // 0xB023, 0xB024, 0xB027, 0xB028
using TMorphTrackData = TTrackData3DS<std::string>;     // 0xB026
using THideTrackData = TTrackData3DS<TNoTrackValue>;    // 0xB029: keys only

using TChunkData = std::variant<
    TUInt32Data, TColorFData, TColor24Data, TInt16Data, TUInt16Data, TFloatData, TByteData,
    TVectorData, TFloat4Data, TLayerFogData, TViewData, TViewUserData, TMatrixData, TMapInfoData,
    TSpotData, TLocalShadowData, TCameraData, TCameraRangesData, TViewportLayoutData, TViewportData,
    TViewportSizeData, TAutoReflectData, TKFSegmentData, TKFHeaderData, TNodeHeaderData,
    TBoundBoxData, TStringData, TBoxMapData, TPointArrayData, TVertFlagArrayData, TFaceArrayData,
    TMaterialGroupData, TTexVertArrayData, TSmoothArrayData, TRawData, TVectorTrackData,
    TRotationTrackData, TFloatTrackData, TMorphTrackData, THideTrackData>;
