/*
 * Defines WriteMusic with an empty body, so calling it writes nothing.
 */
#include "tools/gdata/gdata.h"
void WriteMusic(TGdataOut&) {}
