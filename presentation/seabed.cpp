// The seabed height map: "gdata\height.kvt", a bitmap picture whatever its extension says.

#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "presentation/bmp_reds.h"
#include "presentation/startup.h"
#include "presentation/view.h"

void LoadSeabedHeights(TView& v) {
  auto& seabed = v.Form.Seabed;
  std::vector<uint8_t> file;
  TBmpReds picture;
  if (!ReadWholeFile(ResolveDataPath(v.Form.ExeDir, "gdata\\height.kvt"), file) ||
      !DecodeBmpReds(file, picture))
    return; // a flat seabed
  // Columns and rows beyond a smaller picture stay 0.
  for (int32_t x = 0; x < kBoardSize && x < picture.Width; ++x)
    for (int32_t z = 0; z < kBoardSize && z < picture.Height; ++z)
      seabed[x][z] = picture.Reds[size_t(z) * size_t(picture.Width) + size_t(x)];
}
