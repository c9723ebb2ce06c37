#pragma once
// Data paths: the game names files with backslashes and loose letter case
// ("gdata\textures\int\Logo.kvt"); on disk they are found element by element without case.

#include <string>
#include <string_view>

// True when a name taken from a data file is a plain relative path: not absolute, no ".."
// element, no drive letter, no NUL character.
bool IsSafeRelativeName(std::string_view name);

// exeDir (with its trailing slash) + the relative path, each element matched without case
// against what is on disk. Elements that do not exist are kept as written, so the result names
// a missing file rather than another one.
std::string ResolveDataPath(const std::string& exeDir, std::string_view relative);
