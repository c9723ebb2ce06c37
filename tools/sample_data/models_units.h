#pragma once
// Unit and hero models, each centred on its unit's position with the ground at z = 0. Units
// drawn at "heading + 90" face model -y, the others and the hero face +x.

#include "tools/sample_data/mesh.h"

// frame 0 is the mouth shut; the tongue reaches 0.21 x 0.21 x frame units (of 0.005 scale).
TGenModel BuildHeroHead(int frame);
TGenModel BuildBall();
TGenModel BuildDisk();
TGenModel BuildFish();
// frame 0 shut, 1..10 opening and closing the jaw.
TGenModel BuildPhone(int frame);
TGenModel BuildCactus();
TGenModel BuildSnowman();
TGenModel BuildRobot();
TGenModel BuildRadar();
TGenModel BuildTurret();
// frame 0..19 of the walk cycle.
TGenModel BuildKol(int frame);
TGenModel BuildBoss();
TGenModel BuildDome();
