// Sound effects, samples and the music file: loads "work.ads" and the eleven
// effect samples at start-up, plays an effect by number when its priority
// allows, and releases everything at shutdown.
#pragma once

#include <cstdint>

#include "engine/sound/sample_slot.h"
#include "engine/sound/xms_layer.h"

inline constexpr int kEffectCount = 11;

// The effects by number: the number is the effect's sample slot and what an
// actor script's PlaySound asks for.
enum class SoundEffect : int16_t {
  PickupChime = 1,  // a pickup is collected
  Pop = 2,          // a destructible actor is destroyed
  DazedBirds = 3,   // the star burst over the badly hurt hero
  CarHorn = 4,      // LEVEL1's actor scripts
  BlipBlip = 5,     // LEVEL1's actor scripts
  SpaceGadget = 6,  // actor scripts of LEVEL2 and LEVEL8
  Spring = 7,       // a super jump starts
  Explosion = 8,    // POWERSNEEZE is used
  Megahonk = 9,     // MEGAHONK is used
  Fall = 10,        // the hero's hurt pause begins
  SmallHurt = 11,   // the hero takes a small hurt
};
// The samples are read through a buffer of this size in conventional memory
// at this segment, where the extended memory driver's move reaches it.
inline constexpr uint16_t kSampleTransferBytes = 10000;
inline constexpr uint16_t kSampleTransferSegment = 0x2000;

struct SoundState {
  uint8_t MusicOn;
  uint8_t EffectsOn;
  int16_t CurrentEffect;                          // 1..11 while an effect plays, else 0
  SampleSlotRecord SampleSlot[kEffectCount + 1];  // 1..11
};
extern SoundState Sound;

// The whole music file, and its length (0 when it is missing or empty).
extern const uint8_t* MusicImage;
extern uint16_t MusicImageLength;

void InitSoundUnit();
void InitSound(uint8_t musicOn, uint8_t effectsOn);
void ShutdownSound();
void PlaySound(int16_t effect);
inline void PlaySound(SoundEffect effect) { PlaySound(static_cast<int16_t>(effect)); }
// The Sound Blaster driver calls this when a sample has ended.
void OnSampleFinished();
void LoadSample(uint16_t n, const char* fileName, int16_t priority);
void ReleaseSample(uint16_t n);
