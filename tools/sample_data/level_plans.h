#pragma once
// The layouts of the fourteen sample levels, each painting its own board (land, path, exit
// cell, decoration, units and bonuses) onto a layout whose ground height is set.

#include "tools/sample_data/level_route.h"

void LayoutMeadow(TLayout& L);
void LayoutGap(TLayout& L);
void LayoutLagoon(TLayout& L);
void LayoutDunes(TLayout& L);
void LayoutHills(TLayout& L);
void LayoutRidge(TLayout& L);
void LayoutCanyon(TLayout& L);
void LayoutPyramids(TLayout& L);
void LayoutArchipelago(TLayout& L);
void LayoutAtoll(TLayout& L);
void LayoutStepping(TLayout& L);
void LayoutStairway(TLayout& L);
void LayoutNightWalk(TLayout& L);
void LayoutFinale(TLayout& L);
