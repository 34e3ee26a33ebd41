#include "engine/dialogue/status_panel.h"

// The panel drawing is not built yet: the panel rows stay as loaded.
void UpdatePanel() {}
