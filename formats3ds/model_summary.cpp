/*
 * Turns a model into text lines, one pass over each of the reader's lists, and a failed read into
 * a return code. The text is gathered in a string and passed to out only once the whole model has
 * been read, so a model that fails halfway gives no partial summary, just the message on err.
 */
#include "formats3ds/model_summary.h"

#include <ostream>
#include <sstream>

void WriteModelSummary(TFile3DS& file, std::ostream& out) {
  out << "release " << file.ReleaseOfFile() << ' ' << file.ReleaseOfMeshData() << '\n';
  for (int32_t i = 0; i < file.Materials->GetCount(); ++i)
    out << "material " << file.Materials->GetItem(i)->Name << '\n';
  TObjectList& objects = *file.Objects;
  for (int32_t i = 0; i < objects.GetMeshTotal(); ++i) {
    // The mesh list returns nil only when it is empty, and then this body does not run, so the
    // dereference holds.
    const TMesh3DS& m = *objects.GetMeshItem(i);
    out << "mesh " << m.Name << " vertices " << m.VertCount << " faces " << m.FaceCount
        << " texcoords " << m.TexVertCount << " groups " << m.GroupCount << '\n';
  }
  for (int32_t i = 0; i < objects.GetOmniTotal(); ++i)
    out << "light " << objects.GetOmniItem(i)->Name << " omni\n";
  for (int32_t i = 0; i < objects.GetSpotTotal(); ++i)
    out << "light " << objects.GetSpotItem(i)->Name << " spot\n";
  for (int32_t i = 0; i < file.KeyFramer->GetMeshMotionTotal(); ++i) {
    const TKFMesh3DS& n = *file.KeyFramer->GetMeshMotionItem(i);
    out << "node " << n.Name << " parent " << (n.Parent.empty() ? "-" : n.Parent) << '\n';
  }
}

int RunModelSummary(const std::string& path, std::ostream& out, std::ostream& err) {
  std::ostringstream text;
  try {
    std::unique_ptr<TFile3DS> file = TFile3DS::CreateForFile(path);
    WriteModelSummary(*file, text);
  } catch (const std::runtime_error& e) {
    // An exception not derived from std::runtime_error passes through to the caller.
    err << e.what() << '\n';
    return 2;
  }
  out << text.str();
  return 0;
}
