#pragma once
// The class library's message box: SDL's, or stderr when there is no display.

#include <string>

void ShowMessageBox(const std::string& text);
