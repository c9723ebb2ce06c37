#pragma once
// The class library's message box: SDL's, or stderr when there is no display.

#include <string>

void ShowMessageBox(const std::string& text);
// The same, always written to stderr too.
void ShowAndLogMessage(const std::string& text);
