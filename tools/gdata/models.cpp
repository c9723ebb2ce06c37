/*
 * Defines WriteModels with an empty body, so calling it writes nothing.
 */
#include "tools/gdata/gdata.h"
void WriteModels(TGdataOut&) {}
