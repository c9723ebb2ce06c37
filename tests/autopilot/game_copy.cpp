/*
 * Copies the world's contents, not the pointer, so both forms need a World beforehand; form fields
 * not listed keep the target's values.
 */
#include "autopilot/game_copy.h"

void CopyGame(const Tvform& from, Tvform& to) {
  *to.World = *from.World;
  to.GravityStep = from.GravityStep;
  to.PlayerUnit = from.PlayerUnit;
  to.ScalesCycle = from.ScalesCycle;
  to.TeleportCycle = from.TeleportCycle;
  to.CameraShake = from.CameraShake;
  to.Paused = from.Paused;
  to.InGameMenu = from.InGameMenu;
  to.LoadedWorld = from.LoadedWorld;
  to.ExeDir = from.ExeDir;
  to.Scores = from.Scores;
  to.Input = from.Input;
}
