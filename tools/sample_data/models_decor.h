#pragma once
// Decoration, exit and teleport models. Decoration is placed at its cell's corner like a
// board piece (cell centre at model (100, -100), ground at z = 100); the scales, the teleport
// and its parts are placed at their own position (ground at z = 0).

#include "tools/sample_data/mesh.h"

TGenModel BuildFirTree();
TGenModel BuildPalm();
TGenModel BuildSpawner();
TGenModel BuildLanternPost(bool blue);
TGenModel BuildLampHead(bool blue);
TGenModel BuildBarrel();
TGenModel BuildGrass();
TGenModel BuildScales(bool finalLevel);
TGenModel BuildNeedle();
TGenModel BuildTeleport();
TGenModel BuildTeleportDoor();
TGenModel BuildGlassShell();
