#pragma once
// Writing generated models as ".kvm" files (3D Studio chunk files, release 3).

#include <string>

#include "tools/sample_data/mesh.h"
#include "tools/sample_data/output.h"

bool SaveModel(TGdataOut& out, const std::string& relative, const TGenModel& model);
