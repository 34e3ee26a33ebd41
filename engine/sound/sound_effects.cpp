#include "engine/sound/sound_effects.h"

// Sound is not built yet: the game runs silent.
const uint8_t* MusicImage = nullptr;

void InitXmsUnit() {}
void InitSoundUnit() {}
void InitSound(uint8_t, uint8_t) {}
void ShutdownSound() {}
void PlaySound(int16_t) {}
