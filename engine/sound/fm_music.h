// The FM music player.
#pragma once

#include <cstdint>

void AdlibMusicTick();
void StartMusic(const uint8_t* music);
void StopMusic();
