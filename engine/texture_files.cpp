/*
 * Decodes texture files and uploads them with mipmaps, and makes black textures of a given size.
 * Both paths create a name with NewTexture, which leaves it bound, and then call BuildMipmaps,
 * which fills whichever texture is bound; nothing may bind another in between. The new texture is
 * still bound on return.
 */
#include "engine/texture_files.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "engine/kvt_reader.h"
#include "engine/load_report.h"
#include "platform/byte_file.h"
#include "platform/sdl/message_box.h"

uint8_t FullSizeTextures = 0;
int32_t TextureMinFilter = GL_LINEAR_MIPMAP_NEAREST;

const char* const kTextureWarning = "Warning : Texture could not be loaded";

namespace {

GLenum FormatOf(int32_t components) {
  switch (components) {
  case 1:
    return GL_LUMINANCE;
  case 2:
    return GL_LUMINANCE_ALPHA;
  case 3:
    return GL_RGB;
  default:
    return GL_RGBA;
  }
}

GLuint NewTexture(GLint minFilter) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  if (id == 0) ShowMessageBox(kTextureWarning);
  return id;
}

// Rows are packed: upload with an unpack alignment of 1 and restore the caller's.
void BuildMipmaps(int32_t components, int32_t width, int32_t height, GLenum format,
                  const uint8_t* pixels) {
  // An RGB row 5 texels wide is 15 bytes; with an alignment of 4, GL would step 16 and skew the
  // picture. The setting is context-wide, hence the restore.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

const char* FailureMessage(TKvtResult result) {
  switch (result) {
  case TKvtResult::TooShort:
    return "the file is cut short";
  case TKvtResult::BadType:
    return "unknown pixel type";
  default:
    return nullptr; // an empty picture is no broken file
  }
}

} // namespace

bool LoadTexture(const std::string& fileName, uint32_t& id, int32_t minFilter) {
  std::vector<uint8_t> file;
  switch (ReadFileAt(fileName, file)) {
  case TFileState::Missing:
    // A missing file is passed over without a report, unlike the failures below.
    return false;
  case TFileState::NotAFile:
    ReportLoadFailure(fileName, "it is not a file");
    return false;
  case TFileState::Unreadable:
    ReportLoadFailure(fileName, "the file cannot be read");
    return false;
  case TFileState::File:
    break;
  }
  TKvtImage image;
  // FullSizeTextures is consulted at each load, so a change affects only textures loaded
  // afterwards.
  const TKvtResult result = DecodeKvt(file.data(), file.size(), FullSizeTextures == 0, image);
  if (result != TKvtResult::Ok) {
    if (const char* message = FailureMessage(result)) ReportLoadFailure(fileName, message);
    return false;
  }
  file = {};
  // Reached only once decoding has succeeded, so failures leave id alone. A texture id named
  // before is not deleted here; that remains with the caller.
  id = NewTexture(minFilter);
  BuildMipmaps(image.Components, image.Width, image.Height, FormatOf(image.Components),
               image.Pixels.data());
  return true;
}

bool LoadTexture(const std::string& fileName, int32_t& id, int32_t minFilter) {
  // Goes through an unsigned copy because the other overload needs a uint32_t reference; on
  // failure the same value is written back.
  uint32_t name = static_cast<uint32_t>(id);
  const bool loaded = LoadTexture(fileName, name, minFilter);
  id = static_cast<int32_t>(name);
  return loaded;
}

bool CreateBlankTexture(int32_t width, int32_t height, uint32_t& id) {
  // Unlike LoadTexture, this deletes the texture id names, so id must be 0 or a name the caller
  // owns.
  if (id != 0) glDeleteTextures(1, &id);
  id = NewTexture(GL_LINEAR_MIPMAP_NEAREST);
  // Multiplied as size_t to avoid 32-bit overflow; 256 x 128 gives 32768 texels and 98304 bytes. A
  // size of zero or less counts as no texels.
  const size_t texels = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
  const std::vector<uint8_t> black(texels * 3, 0);
  // The mipmap filter needs all levels present, so even a blank texture gets the full set.
  BuildMipmaps(3, width, height, GL_RGB, black.data());
  return true;
}

bool CreateBlankTexture(int32_t width, int32_t height, int32_t& id) {
  uint32_t name = static_cast<uint32_t>(id);
  CreateBlankTexture(width, height, name);
  id = static_cast<int32_t>(name);
  return true;
}
