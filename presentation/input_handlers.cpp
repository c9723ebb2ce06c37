#include "presentation/input_handlers.h"
#include "presentation/view.h"

void FormKeyDown(TView&, uint16_t) {}
void FormKeyPress(TView&, uint8_t) {}
void FormKeyUp(TView&, uint16_t) {}
void FormMouseDown(TView&, TButton) {}
void FormMouseUp(TView&, TButton) {}
