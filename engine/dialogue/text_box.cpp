#include "engine/dialogue/text_box.h"

// Text boxes are not built yet: nothing is shown.
void InitDialogUnit() {}
void ShowTextBox(const char*, const uint8_t*, uint8_t) {}
