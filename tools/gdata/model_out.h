#pragma once
// Writing generated models as ".kvm" files (3D Studio chunk files, release 3).

#include <string>

#include "tools/gdata/mesh.h"
#include "tools/gdata/output.h"

bool SaveModel(TGdataOut& out, const std::string& relative, const TGenModel& model);
