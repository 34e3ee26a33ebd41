#include "engine/map/picture.h"

// The picture reader is not built yet: nothing is read, the palettes and the
// sky stay as they are.
uint8_t SkyColours[209] = {};
uint8_t* PanelImageBuffer = nullptr;

void ClearPictureBuffer() {}
void LoadPictureFile(const char*) {}
void SetPictureCMap(int16_t, int16_t) {}
void DrawPictureBody(int16_t, int16_t, int16_t, int16_t) {}
void LoadBackPicture(const char*) {}
void LoadPanelImages() {}
void ReleasePictureBuffer() {}
