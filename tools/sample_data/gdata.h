#pragma once
// The parts of the sample data set; each writes its files under out.Root.

#include "tools/sample_data/output.h"

void WriteFontSheets(TGdataOut& out);
void WriteInterfacePictures(TGdataOut& out);
void WriteEffectPictures(TGdataOut& out);
void WriteWorldPictures(TGdataOut& out);
void WriteSeabedHeights(TGdataOut& out);
void WriteModels(TGdataOut& out);
void WriteLevels(TGdataOut& out);
void WriteMusic(TGdataOut& out);
void WriteSettingsFiles(TGdataOut& out);
