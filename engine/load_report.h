#pragma once
// Model and texture files that exist but cannot be read: each file is reported once per run,
// with its name and the reader's message; loading goes on without it.

#include <string>

using TLoadReport = void (*)(const std::string& file, const std::string& message);
// Where reports go (tests collect them); nullptr: the message box (and stderr).
void SetLoadReport(TLoadReport report);
// Nothing when the file was reported before in this run.
void ReportLoadFailure(const std::string& file, const std::string& message);
// The text shown for a file: its name and the reader's message.
std::string LoadFailureText(const std::string& file, const std::string& message);
