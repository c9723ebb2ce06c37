#pragma once
// Graphics start-up and the loading of every shared texture and model; the world's own assets.

#include <array>
#include <cstdint>
#include <string>

struct TView;

// The message shown when the data folder, or its interface pictures' folder without which
// nothing can be drawn, is missing under exeDir; empty when both are there.
std::string MissingDataMessage(const std::string& exeDir);

// The rules' seams into the drawing: frames, the front-end and editor steps, the water drift,
// the loading picture and the world's and the ending's pictures.
void ConnectPresentation(TView& v);

// Once the display is ready: rendering context, options, resources, then the front end.
void ddrawInitialize(TView& v);
// Rendering context, option flags, blur buffer size and the GL state fixed for the whole run.
void InitGraphics(TView& v);
// Every shared texture and model, the water start, the high scores and the hero's unit.
void LoadResources(TView& v);

// The blur buffer's width and height by display width (other widths keep 1024 x 512); when that
// does not fit inside the display, the largest size of the table that does (at least the
// smallest), so the reduced picture never reaches past the frame.
struct TBlurSize {
  int32_t Width, Height;
};
TBlurSize BlurSizeFor(int32_t displayWidth, int32_t displayHeight);

void LoadSeabedHeights(TView& v);

// World n's board pieces and pictures.
void LoadWorldAssets(TView& v, int32_t n);
// Ending picture 0 (end), 1 (end2) or 2 (thend) from a file.
void LoadEndingPicture(TView& v, int32_t which, const std::string& path);
