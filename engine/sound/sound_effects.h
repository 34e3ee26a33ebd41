// Sound effects, samples and the music file: loads "work.ads" and the eleven
// effect samples at start-up, plays an effect by number when its priority
// allows, and releases everything at shutdown.
#pragma once

#include <cstdint>

#include "engine/sound/sample_slot.h"
#include "engine/sound/xms_layer.h"

inline constexpr int EffectCount = 11;
// The samples are read through a buffer of this size in conventional memory
// at this segment, where the extended memory driver's move reaches it.
inline constexpr uint16_t SampleTransferBytes = 10000;
inline constexpr uint16_t SampleTransferSegment = 0x2000;

struct SoundState {
  uint8_t MusicOn;
  uint8_t EffectsOn;
  int16_t CurrentEffect;                         // 1..11 while an effect plays, else 0
  SampleSlotRecord SampleSlot[EffectCount + 1];  // 1..11
};
extern SoundState Sound;

// The whole music file, and its length (0 when it is missing or empty).
extern const uint8_t* MusicImage;
extern uint16_t MusicImageLength;

void InitSoundUnit();
void InitSound(uint8_t musicOn, uint8_t effectsOn);
void ShutdownSound();
void PlaySound(int16_t effect);
// The Sound Blaster driver calls this when a sample has ended.
void OnSampleFinished();
void LoadSample(uint16_t n, const char* fileName, int16_t priority);
void ReleaseSample(uint16_t n);
