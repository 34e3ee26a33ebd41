// The Sound Blaster driver's music entry points.
#pragma once

#include <cstdint>

void SbStartMusic(const uint8_t* music);
void SbStopMusic();
