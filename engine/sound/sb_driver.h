// The Sound Blaster driver: finds the card and its interrupt line, and plays
// one 8-bit sample at a time by single-cycle DMA on channel 1, in blocks that
// never cross a 64 KB page. The music goes to the FM chip.
#pragma once

#include <cstdint>

#include "engine/sound/sample_slot.h"
#include "platform/pc.h"

// Bounds of the waits on the card, so a missing or silent card never stops
// the program: write-status polls per byte, read polls per byte, reset
// answers, and the virtual time the interrupt probe waits.
inline constexpr int kDspWritePolls = 1024;
inline constexpr int kDspReadPolls = 512;
inline constexpr int kDspResetReads = 16;
inline constexpr pc::Ticks kSbProbeTicks = pc::kPitHz / 20;

struct SbDriverState {
  uint8_t SbPresent;  // 1 when a card answered at a port and on a line
  uint16_t DspBasePort;
  uint8_t SbIrq;  // 2, 3, 5 or 7; 0 while the probe waits
  void (*SampleEndCallback)();
  uint16_t SbRemaining;  // bytes not yet handed to the DMA
  uint32_t SbAddress;    // physical address of the next of them
  uint16_t SbRate;
  uint8_t Installed;  // the handler is on the card's line
  pc::InterruptHandler SavedVector;
  uint8_t SavedMaskBit;
};
extern SbDriverState SbDriver;

void SbInit();
void SetSampleEndCallback(void (*routine)());
// Halts what plays and starts `slot`'s sample; returns at once. Without a
// card the sample ends at once.
void StartSample(const SampleSlotRecord& slot);
void SbStartMusic(const uint8_t* image, uint16_t length);
void SbStopMusic();
void SbShutdown();
// The handler on the card's line.
void SbInterrupt();

// The pieces, for tests.
bool DspWrite(uint8_t value);
bool DspRead(uint8_t& value);
bool DspReset();
// Tries the six base ports; false when none answers.
bool DetectSbPort();
// The interrupt probe; false when no line answered.
bool DetectSbIrq();
// The DSP time constant for a rate: 256 - 1,000,000 / rate, 0 below 3907 Hz.
uint8_t TimeConstantFor(uint16_t rate);
// Programs the next block of the sample; returns its length.
uint16_t ProgramDmaBlock();
