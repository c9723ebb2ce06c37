#pragma once
// ".kvt" files into mipmapped GL textures, and blank textures the frame is copied into.
// Needs the scene's GL context current.

#include <cstdint>
#include <string>

// 1: textures keep their width; 0: pixel types 1..4 load at half width.
extern uint8_t FullSizeTextures;
// Minification filter of the material textures (GL_LINEAR_MIPMAP_NEAREST at start).
extern int32_t TextureMinFilter;

extern const char* const kTextureWarning; // "Warning : Texture could not be loaded"

// True when an image was uploaded into a new texture, whose name goes to id. A missing, short,
// empty or unknown-type file makes no texture and leaves id as it was; a short or unknown-type
// one, one that cannot be read, or a folder in its place is reported (ReportLoadFailure).
bool LoadTexture(const std::string& fileName, uint32_t& id, int32_t minFilter);
bool LoadTexture(const std::string& fileName, int32_t& id, int32_t minFilter);

// Replaces id by a new black RGB texture of width x height texels (always true).
bool CreateBlankTexture(int32_t width, int32_t height, uint32_t& id);
bool CreateBlankTexture(int32_t width, int32_t height, int32_t& id);
