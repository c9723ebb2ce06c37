// Decoding a chunk's data part into the record of its id.

#include <algorithm>
#include <bit>
#include <new>
#include <type_traits>

#include "formats3ds/file3ds.h"

// ReadArray copies file bytes straight over vector elements with no per-field conversion, so on a
// big-endian host every multi-byte value in an array would come out byte-reversed.
static_assert(std::endian::native == std::endian::little, "arrays are copied as stored");
// The block copy also needs the in-memory stride to equal the stored one: three floats, two floats
// and four 16-bit words. Padding or an added field would shift every element after the first.
static_assert(sizeof(TVector3DS) == 12 && sizeof(TTexVert3DS) == 8 && sizeof(TFace3DS) == 8);

namespace {

// Carries a record type as an empty value, so that a generic lambda can recover it with
// decltype(tag)::type without a record being built first.
template <class T> struct TTag { using type = T; };

// These ids get a TRawData record even when their body is empty. An id in neither this list nor
// the dataless one needs a Size above 6 for that.
bool IsRawDataId(uint16_t id) {
  switch (id) {
  case 0x4182:
  case 0x8001:
  case 0xA320:
  case 0xA321:
  case 0xA322:
  case 0xA324:
  case 0xA325:
  case 0xA326:
  case 0xA328:
  case 0xA32A:
  case 0xA32C:
  case 0xA32E:
  case 0xA330:
  case 0xA332:
  case 0xA334:
  case 0xA336:
  case 0xA338:
    return true;
  default:
    return false;
  }
}

// Mostly containers: their Size spans their child chunks, so WithRecordType tests this list before
// its raw fallback. Otherwise a 0x4D4D chunk of Size 5000 would have its whole subtree copied as
// 4994 raw bytes.
bool IsDatalessId(uint16_t id) {
  switch (id) {
  case 0x1200:
  case 0x2100:
  case 0x3000:
  case 0x3D3D:
  case 0x3DAA:
  case 0x4100:
  case 0x4D4D:
  case 0x8000:
  case 0x8009:
  case 0xA010:
  case 0xA020:
  case 0xA030:
  case 0xA040:
  case 0xA041:
  case 0xA042:
  case 0xA050:
  case 0xA052:
  case 0xA053:
  case 0xA084:
  case 0xA200:
  case 0xA204:
  case 0xA210:
  case 0xA220:
  case 0xA230:
  case 0xA33A:
  case 0xA33C:
  case 0xA33D:
  case 0xA33E:
  case 0xA340:
  case 0xA342:
  case 0xA344:
  case 0xA346:
  case 0xA348:
  case 0xA34A:
  case 0xA34C:
  case 0xAFFF:
  case 0xB000:
  case 0xB001:
  case 0xB002:
  case 0xB003:
  case 0xB004:
  case 0xB005:
  case 0xB006:
  case 0xB007:
  case 0xC23D:
    return true;
  default:
    return false;
  }
}

// Calls f with the record type of the id; false for a chunk without data.
template <class F> bool WithRecordType(uint16_t id, uint32_t size, F&& f) {
  // The comma operator drops whatever f returns and yields true. Since f is instantiated for each
  // record type named here, a callback has to compile for all of them; for 0xB021, for example, it
  // receives TTag<TRotationTrackData>.
  switch (id) {
  case 0x0002:
  case 0x1440:
  case 0x3D3E:
  case 0xB009:
    return f(TTag<TUInt32Data>{}), true;
  case 0x0010:
  case 0x0013:
    return f(TTag<TColorFData>{}), true;
  case 0x0011:
  case 0x0012:
  case 0xA360:
  case 0xA362:
  case 0xA364:
  case 0xA366:
  case 0xA368:
    return f(TTag<TColor24Data>{}), true;
  case 0x0030:
  case 0x1420:
  case 0x1430:
  case 0xA100:
  case 0xA252:
  case 0xB030:
    return f(TTag<TInt16Data>{}), true;
  case 0x0031:
  case 0x0100:
  case 0x1300:
  case 0x1400:
  case 0x1410:
  case 0x1450:
  case 0x1460:
  case 0x4656:
  case 0x4657:
  case 0x4658:
  case 0x4659:
  case 0x465A:
  case 0x465B:
  case 0xA087:
  case 0xA353:
  case 0xA354:
  case 0xA356:
  case 0xA358:
  case 0xA35A:
  case 0xA35C:
  case 0xB015:
    return f(TTag<TFloatData>{}), true;
  case 0x4165:
    return f(TTag<TByteData>{}), true;
  case 0xA351:
    return f(TTag<TUInt16Data>{}), true;
  case 0x1500:
  case 0x4600:
  case 0xB013:
    return f(TTag<TVectorData>{}), true;
  case 0x2200:
  case 0x2300:
    return f(TTag<TFloat4Data>{}), true;
  case 0x2302:
    return f(TTag<TLayerFogData>{}), true;
  case 0x3010:
  case 0x3020:
  case 0x3030:
  case 0x3040:
  case 0x3050:
  case 0x3060:
    return f(TTag<TViewData>{}), true;
  case 0x3070:
    return f(TTag<TViewUserData>{}), true;
  case 0x4160:
    return f(TTag<TMatrixData>{}), true;
  case 0x4170:
    return f(TTag<TMapInfoData>{}), true;
  case 0x4610:
    return f(TTag<TSpotData>{}), true;
  case 0x4641:
    return f(TTag<TLocalShadowData>{}), true;
  case 0x4700:
    return f(TTag<TCameraData>{}), true;
  case 0x4720:
    return f(TTag<TCameraRangesData>{}), true;
  case 0x7001:
    return f(TTag<TViewportLayoutData>{}), true;
  case 0x7011:
  case 0x7012:
    return f(TTag<TViewportData>{}), true;
  case 0x7020:
    return f(TTag<TViewportSizeData>{}), true;
  case 0xA310:
    return f(TTag<TAutoReflectData>{}), true;
  case 0xB008:
    return f(TTag<TKFSegmentData>{}), true;
  case 0xB00A:
    return f(TTag<TKFHeaderData>{}), true;
  case 0xB010:
    return f(TTag<TNodeHeaderData>{}), true;
  case 0xB014:
    return f(TTag<TBoundBoxData>{}), true;
  case 0x1100:
  case 0x3080:
  case 0x4000:
  case 0x4181:
  case 0x4653:
  case 0x4654:
  case 0x8002:
  case 0x8003:
  case 0x80F0:
  case 0xA000:
  case 0xA300:
  case 0xB011:
    return f(TTag<TStringData>{}), true;
  case 0x4190:
    return f(TTag<TBoxMapData>{}), true;
  case 0x4110:
    return f(TTag<TPointArrayData>{}), true;
  case 0x4111:
    return f(TTag<TVertFlagArrayData>{}), true;
  case 0x4120:
    return f(TTag<TFaceArrayData>{}), true;
  case 0x4130:
    return f(TTag<TMaterialGroupData>{}), true;
  case 0x4140:
    return f(TTag<TTexVertArrayData>{}), true;
  case 0x4150:
    return f(TTag<TSmoothArrayData>{}), true;
  case 0xB020:
  case 0xB022:
  case 0xB025:
    return f(TTag<TVectorTrackData>{}), true;
  case 0xB021:
    return f(TTag<TRotationTrackData>{}), true;
  case 0xB023:
  case 0xB024:
  case 0xB027:
  case 0xB028:
    return f(TTag<TFloatTrackData>{}), true;
  case 0xB026:
    return f(TTag<TMorphTrackData>{}), true;
  case 0xB029:
    return f(TTag<THideTrackData>{}), true;
  default:
    break;
  }
  if (IsDatalessId(id)) return false;
  // For an unlisted id the size decides: Size 7 gives a TRawData for its one body byte, Size 6
  // gives no record at all.
  if (IsRawDataId(id) || size > 6) return f(TTag<TRawData>{}), true;
  return false;
}

// Reads count elements stored back to back, after checking that they fit.
template <class T> void ReadArray(TStream3DS& s, size_t count, std::vector<T>& out) {
  static_assert(std::is_trivially_copyable_v<T>);
  // Checked before the resize, so that a corrupt count fails here instead of first claiming memory
  // for elements the chunk cannot hold. The product is formed in 64 bits so that it cannot wrap
  // where size_t is narrower.
  s.Require(static_cast<uint64_t>(count) * sizeof(T));
  try {
    out.resize(count);
  } catch (const std::bad_alloc&) {
    RaiseModelError(kErrNoMemory);
  }
  s.GetBlock(out.data(), count * sizeof(T));
}

// The Decode overloads are picked by the record type that LoadChunkData instantiates. Each get
// call takes the next bytes of the stream, so the statements must stay in file order, which is not
// always the order of the fields in the struct. Only the layouts whose length follows from the
// chunk's Size use the node.
void Decode(TStream3DS& s, const TChunkNode&, TUInt32Data& r) {
  r.Value = s.GetLongWord();
}
void Decode(TStream3DS& s, const TChunkNode&, TColorFData& r) {
  r.Red = s.GetFloat();
  r.Green = s.GetFloat();
  r.Blue = s.GetFloat();
}
void Decode(TStream3DS& s, const TChunkNode&, TColor24Data& r) {
  r.Red = s.GetByte();
  r.Green = s.GetByte();
  r.Blue = s.GetByte();
}
void Decode(TStream3DS& s, const TChunkNode&, TInt16Data& r) {
  r.Value = s.GetSmallInt();
}
void Decode(TStream3DS& s, const TChunkNode&, TUInt16Data& r) {
  r.Value = s.GetWord();
}
void Decode(TStream3DS& s, const TChunkNode&, TFloatData& r) {
  r.Value = s.GetFloat();
}
void Decode(TStream3DS& s, const TChunkNode&, TByteData& r) {
  r.Value = s.GetByte();
}
void Decode(TStream3DS& s, const TChunkNode&, TVectorData& r) {
  r.Value = s.GetVector();
}
void Decode(TStream3DS& s, const TChunkNode&, TFloat4Data& r) {
  for (float& v : r.Values) v = s.GetFloat();
}
void Decode(TStream3DS& s, const TChunkNode&, TLayerFogData& r) {
  r.ZMin = s.GetFloat();
  r.ZMax = s.GetFloat();
  r.Density = s.GetFloat();
  r.Flags = s.GetLongInt();
}
void Decode(TStream3DS& s, const TChunkNode&, TViewData& r) {
  r.Width = s.GetFloat();
  r.Target = s.GetVector();
}
void Decode(TStream3DS& s, const TChunkNode&, TViewUserData& r) {
  r.Width = s.GetFloat();
  r.XYAngle = s.GetFloat();
  r.YZAngle = s.GetFloat();
  r.BackAngle = s.GetFloat();
  r.Target = s.GetVector();
}
void Decode(TStream3DS& s, const TChunkNode&, TMatrixData& r) {
  for (float& v : r.Values) v = s.GetFloat();
}
// One word followed by 21 floats, 86 bytes in the file. The fields are read singly because the
// struct may have padding after MapKind, which the stored form does not have.
void Decode(TStream3DS& s, const TChunkNode&, TMapInfoData& r) {
  r.MapKind = s.GetWord();
  r.TileU = s.GetFloat();
  r.TileV = s.GetFloat();
  r.IconPos = s.GetVector();
  r.IconScale = s.GetFloat();
  for (float& v : r.Matrix) v = s.GetFloat();
  r.PlanarWidth = s.GetFloat();
  r.PlanarHeight = s.GetFloat();
  r.CylHeight = s.GetFloat();
}
void Decode(TStream3DS& s, const TChunkNode&, TSpotData& r) {
  r.Target = s.GetVector();
  r.Hotspot = s.GetFloat();
  r.Falloff = s.GetFloat();
}
void Decode(TStream3DS& s, const TChunkNode&, TLocalShadowData& r) {
  r.Bias = s.GetFloat();
  r.Filter = s.GetFloat();
  r.MapSize = s.GetSmallInt();
}
void Decode(TStream3DS& s, const TChunkNode&, TCameraData& r) {
  r.Position = s.GetVector();
  r.Target = s.GetVector();
  r.Roll = s.GetFloat();
  r.Focal = s.GetFloat();
}
void Decode(TStream3DS& s, const TChunkNode&, TCameraRangesData& r) {
  r.Near = s.GetFloat();
  r.Far = s.GetFloat();
}
void Decode(TStream3DS& s, const TChunkNode&, TViewportLayoutData& r) {
  for (int16_t& v : r.Values) v = s.GetSmallInt();
}
// The fixed fields come first and the name of variable length last.
void Decode(TStream3DS& s, const TChunkNode&, TViewportData& r) {
  for (int16_t& v : r.Values) v = s.GetSmallInt();
  r.A = s.GetFloat();
  r.V = s.GetVector();
  r.B = s.GetFloat();
  r.C = s.GetFloat();
  r.Name = s.GetZString();
}
void Decode(TStream3DS& s, const TChunkNode&, TViewportSizeData& r) {
  for (uint16_t& v : r.Values) v = s.GetWord();
}
void Decode(TStream3DS& s, const TChunkNode&, TAutoReflectData& r) {
  r.OptionA = s.GetByte();
  r.OptionB = s.GetByte();
  r.Flags = s.GetSmallInt();
  r.Size = s.GetLongInt();
  r.FrameStep = s.GetLongInt();
}
void Decode(TStream3DS& s, const TChunkNode&, TKFSegmentData& r) {
  r.First = s.GetLongWord();
  r.Last = s.GetLongWord();
}
// The name sits between the fixed fields, so the offset of AnimLength depends on its length and
// the string has to be read to reach it. SkipChunkData steps through the same three fields.
void Decode(TStream3DS& s, const TChunkNode&, TKFHeaderData& r) {
  r.Revision = s.GetSmallInt();
  r.Name = s.GetZString();
  r.AnimLength = s.GetLongWord();
}
// The two words and the parent id after the name are the 6 bytes that SkipChunkData passes over
// for 0xB010, so a change of layout here has to be made there too.
void Decode(TStream3DS& s, const TChunkNode&, TNodeHeaderData& r) {
  r.Name = s.GetZString();
  r.Flags1 = s.GetWord();
  r.Flags2 = s.GetWord();
  r.ParentId = s.GetSmallInt();
}
void Decode(TStream3DS& s, const TChunkNode&, TBoundBoxData& r) {
  r.Min = s.GetVector();
  r.Max = s.GetVector();
}
void Decode(TStream3DS& s, const TChunkNode&, TStringData& r) {
  r.Value = s.GetZString();
}
void Decode(TStream3DS& s, const TChunkNode&, TBoxMapData& r) {
  for (std::string& name : r.Names) name = s.GetZString();
}
// The count word is an argument, so it is consumed before ReadArray starts and checks what is
// left. A count of 0 leaves the vector empty.
void Decode(TStream3DS& s, const TChunkNode&, TPointArrayData& r) {
  ReadArray(s, s.GetWord(), r.Points);
}
void Decode(TStream3DS& s, const TChunkNode&, TVertFlagArrayData& r) {
  ReadArray(s, s.GetWord(), r.Flags);
}
// Takes only the count and 8 bytes per face, not the whole body: child chunks may follow the list,
// and the tree walk gives those nodes of their own.
void Decode(TStream3DS& s, const TChunkNode&, TFaceArrayData& r) {
  ReadArray(s, s.GetWord(), r.Faces);
}
void Decode(TStream3DS& s, const TChunkNode&, TMaterialGroupData& r) {
  r.Name = s.GetZString();
  ReadArray(s, s.GetWord(), r.Faces);
}
void Decode(TStream3DS& s, const TChunkNode&, TTexVertArrayData& r) {
  ReadArray(s, s.GetWord(), r.Coords);
}
// The count is not stored: the whole body is masks (at most one per possible face).
void Decode(TStream3DS& s, const TChunkNode& node, TSmoothArrayData& r) {
  // Integer division drops an incomplete last mask: Size 16 leaves 10 body bytes, which give 2
  // masks, and the last 2 bytes stay unread. The subtraction relies on LoadChunkData turning away
  // a Size below 6.
  ReadArray(s, std::min<size_t>((node.Size - 6) / 4, UINT16_MAX), r.Masks);
}
void Decode(TStream3DS& s, const TChunkNode& node, TRawData& r) {
  // Size is unsigned, so below 6 this would wrap to nearly 4 GB; LoadChunkData returns before
  // that. For 0x8001 the bytes include the chunks nested in it, which the tree walk also keeps as
  // child nodes.
  ReadArray(s, node.Size - 6, r.Bytes);
}

// One overload per value type of a track. The bytes each one reads have to agree with the amount
// MinKeyBytes counts for that type.
void ReadTrackValue(TStream3DS& s, TVector3DS& v) {
  v = s.GetVector();
}
void ReadTrackValue(TStream3DS& s, TRotation3DS& v) {
  v.Angle = s.GetFloat();
  v.X = s.GetFloat();
  v.Y = s.GetFloat();
  v.Z = s.GetFloat();
}
void ReadTrackValue(TStream3DS& s, float& v) {
  v = s.GetFloat();
}
void ReadTrackValue(TStream3DS& s, std::string& v) {
  v = s.GetZString();
}

// The fewest bytes a key of the value type takes in the file.
template <class Value> constexpr uint64_t MinKeyBytes() {
  // Frame takes 4 bytes and SplineFlags 2. The five spline floats of a key header are not counted,
  // which keeps the result a lower bound.
  uint64_t header = 6;
  if constexpr (std::is_same_v<Value, TVector3DS>)
    return header + 12;
  else if constexpr (std::is_same_v<Value, TRotation3DS>)
    return header + 16;
  else if constexpr (std::is_same_v<Value, float>)
    return header + 4;
  else if constexpr (std::is_same_v<Value, std::string>)
    return header + 1;
  else
    return header;
}

// Serves all five track types; Value selects the ReadTrackValue overload, or none for a track of
// keys only.
template <class Value> void Decode(TStream3DS& s, const TChunkNode&, TTrackData3DS<Value>& r) {
  r.Header = s.GetTrackHeader();
  // Must come before the cast, which would turn -1 into the largest size_t.
  if (r.Header.KeyCount < 0) RaiseModelError(kErrInvalidChunk);
  size_t count = static_cast<size_t>(r.Header.KeyCount);
  // Bounds the count by the data present before both vectors are sized from it: 10 rotation keys
  // need at least 10 * 22 = 220 bytes.
  s.Require(count * MinKeyBytes<Value>());
  r.Keys.resize(count);
  if constexpr (!std::is_same_v<Value, TNoTrackValue>) r.Values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Keys and values alternate in the file, so they are read in turn and not as two blocks.
    // Values[i] belongs to Keys[i].
    r.Keys[i] = s.GetKeyHeader();
    if constexpr (!std::is_same_v<Value, TNoTrackValue>) ReadTrackValue(s, r.Values[i]);
  }
}

} // namespace

// Loads on demand: a second call returns at once because Data is set. 0x80F0 is left out because
// parent names exist only in memory, so there is no file body to read. An id without a record
// leaves Data null, which is therefore not a sign of failure.
void TFile3DS::LoadChunkData(TChunkNode* node) {
  if (!node || node->Data || node->Id == 0x80F0 || node->Size < 6) return;
  // Keeps the reads within this chunk: at Position 100 with Size 30 the body runs from 106 up to
  // 130. The sum is widened first because two 32-bit values can wrap.
  TStreamLimit limit(Stream, uint64_t{node->Position} + node->Size);
  Stream.Seek(uint64_t{node->Position} + 6);
  WithRecordType(node->Id, node->Size, [&](auto tag) {
    using T = typename decltype(tag)::type;
    // Decoded into a local first, so a read error thrown midway leaves node->Data null instead of
    // holding half a record.
    T record;
    Decode(Stream, *node, record);
    node->Data = std::make_unique<TChunkData>(std::move(record));
  });
}

// Gives the node an empty record of the layout its Id calls for, without touching the stream. Id
// must be set beforehand, and Size as well for an unlisted id, since a Size of 6 or less then
// yields null. The old data is destroyed first, so pointers into it become invalid; the node owns
// the returned record.
TChunkData* TFile3DS::NewChunkData(TChunkNode* node) {
  node->Data.reset();
  WithRecordType(node->Id, node->Size, [&](auto tag) {
    using T = typename decltype(tag)::type;
    // Names the alternative explicitly, as a default-built variant would hold its first type,
    // TUInt32Data, whatever the id.
    node->Data = std::make_unique<TChunkData>(std::in_place_type<T>);
  });
  return node->Data.get();
}
