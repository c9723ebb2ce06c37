#pragma once
// The text of a message box, broken into lines that keep the box narrower than the screen.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr size_t kMessageLineWidth = 70;

// Each line longer than width characters (UTF-8) is broken at its last blank within the width
// (the blank goes) or after its last "/" within it; a line with neither is cut at the width.
// Line breaks already in the text stay.
std::string WrapMessage(std::string_view text, size_t width = kMessageLineWidth);
