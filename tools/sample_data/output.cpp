/*
 * Turns relative paths into files under Root: WriteText passes its bytes to WriteBytes, which gets
 * the full path from OutputPath and records the outcome through NoteWritten.
 */
#include "tools/sample_data/output.h"

#include <filesystem>
#include <fstream>

std::string OutputPath(TGdataOut& out, const std::string& relative) {
  std::filesystem::path p = std::filesystem::path(out.Root) / relative;
  std::error_code ec;
  // With ec, a failure here does not throw; a missing folder shows up later, when the file fails
  // to open.
  std::filesystem::create_directories(p.parent_path(), ec);
  return p.string();
}

void NoteWritten(TGdataOut& out, const std::string& relative, bool ok) {
  (ok ? out.Written : out.Failed).push_back(relative);
}

bool WriteBytes(TGdataOut& out, const std::string& relative, const std::vector<uint8_t>& bytes) {
  std::ofstream file(OutputPath(out, relative), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  bool ok = bool(file);
  NoteWritten(out, relative, ok);
  return ok;
}

bool WriteText(TGdataOut& out, const std::string& relative, const std::string& text) {
  return WriteBytes(out, relative, std::vector<uint8_t>(text.begin(), text.end()));
}
