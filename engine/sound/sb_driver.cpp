#include "engine/sound/sb_driver.h"

// The Sound Blaster driver is not built yet: no music plays through it.
void SbStartMusic(const uint8_t*) {}
void SbStopMusic() {}
