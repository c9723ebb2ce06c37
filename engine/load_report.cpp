/*
 * Passes a load failure to the installed function, or to a message box when there is none.
 * Reported names stay in the set when SetLoadReport changes the receiver, so a repeat stays
 * silent.
 */
#include "engine/load_report.h"

#include <set>

#include "platform/sdl/message_box.h"

namespace {

TLoadReport loadReport = nullptr;
std::set<std::string> reportedFiles;

} // namespace

void SetLoadReport(TLoadReport report) {
  loadReport = report;
}

std::string LoadFailureText(const std::string& file, const std::string& message) {
  return "Cannot load \"" + file + "\": " + message;
}

void ReportLoadFailure(const std::string& file, const std::string& message) {
  if (!reportedFiles.insert(file).second) return;
  if (loadReport)
    loadReport(file, message);
  else
    ShowMessageBox(LoadFailureText(file, message));
}
