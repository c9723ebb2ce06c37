#include "game/form.h"
#include "game/settings.h"

void RestoreSettings(Tvform&, const std::string&) {}

bool LoadInterfaceLines(Tvform&, const std::string&) {
  return true;
}
