#pragma once
// The folder of the running executable.

#include <string>

// The executable's folder with a trailing slash; "./" when it cannot be found.
std::string ProgramFolder();
