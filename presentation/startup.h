#pragma once
// Graphics start-up and the loading of every shared texture and model; the world's own assets.

#include <cstdint>

struct TView;

// Once the display is ready: rendering context, options, resources, then the front end.
void ddrawInitialize(TView& v);
// The loading picture over the whole screen, white or black, presented at once.
void DrawLoadingScreen(TView& v, uint8_t white);
void LoadSeabedHeights(TView& v);
// World n's board pieces and pictures.
void LoadWorldAssets(TView& v, int32_t n);
