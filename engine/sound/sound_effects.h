// Sound effects, samples and the music file.
#pragma once

#include <cstdint>

extern const uint8_t* MusicImage;

void InitXmsUnit();
void InitSoundUnit();
void InitSound(uint8_t musicOn, uint8_t effectsOn);
void ShutdownSound();
void PlaySound(int16_t effect);
