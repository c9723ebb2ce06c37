#pragma once
// Fixed 256-byte name fields: one length byte and up to 255 characters.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline std::string FromShortString(const uint8_t (&field)[256]) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

inline void ToShortString(uint8_t (&field)[256], std::string_view text) {
  size_t n = std::min<size_t>(text.size(), 255);
  std::memset(field, 0, sizeof field);
  field[0] = static_cast<uint8_t>(n);
  std::memcpy(field + 1, text.data(), n);
}
