#pragma once
// One line per record of a model file, in the reader's list order: the maintainer's view into a
// model, and the reader's end-to-end check. Reading every line touches every record.

#include <iosfwd>
#include <string>

#include "formats3ds/file3ds.h"

// release FILE MESH / material NAME / mesh NAME vertices N faces N texcoords N groups N /
// light NAME omni|spot / node NAME parent PARENT|-
void WriteModelSummary(TFile3DS& file, std::ostream& out);

// Summarises the file into out; 0 on success, 2 with the reader's message on err.
int RunModelSummary(const std::string& path, std::ostream& out, std::ostream& err);
