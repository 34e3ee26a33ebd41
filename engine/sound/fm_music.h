// The FM music player: OPL2 register byte code in rows and patterns, played
// one row per MusicSpeed frames from the frame timer's interrupt.
//
// The music image: an order list of u16 pattern offsets at offset 0, then
// the pattern streams. A row is any number of continuing commands (04h jump
// to the loop mark, 05h n speed, 06h n jump to order entry n) and one
// row-ending command (00h nothing, 01h register/value pairs closed by FFh xx
// where xx = FEh moves to the next order entry, 02h stop, 03h set the loop
// mark; any other byte stops).
#pragma once

#include <cstdint>

// How many continuing commands one tick follows before it ends the row: data
// that only ever jumps cannot hold up the timer interrupt.
inline constexpr int kMaxContinuingCommands = 64;
// LoopMark while no 03h has been played.
inline constexpr int32_t kNoLoopMark = -1;

struct FmMusicState {
  uint16_t OplIndexDelay;  // status reads after a register index
  uint16_t OplDataDelay;   // status reads after a data byte
  uint8_t MusicStopped;    // 0 playing, FFh stopped
  uint8_t RowCounter;      // ticks until the next row
  uint8_t MusicSpeed;      // ticks per row
  const uint8_t* MusicBase;
  uint16_t MusicLength;    // bytes of the image; nothing outside is read
  uint16_t MusicPosition;  // offset of the next byte code byte
  int32_t LoopMark;        // offset, or kNoLoopMark
  uint16_t OrderIndex;     // byte offset of the current order entry
};
extern FmMusicState FmMusic;

void OplWrite(uint8_t reg, uint8_t value);
// Keys every channel off and silences every operator.
void OplReset();
void AdlibInit();
// Plays `image` (`length` bytes) from order entry 0; an image without a
// whole first order entry leaves the music stopped.
void StartMusic(const uint8_t* image, uint16_t length);
void StopMusic();
void AdlibShutdown();
// Once per frame, from the frame timer.
void AdlibMusicTick();
// Plays `image` through without the chip, as the player would: what stops it
// other than its own end (02h) or a loop, or null when nothing does; `at` is
// the byte where it stopped.
const char* MusicDamage(const uint8_t* image, uint16_t length, uint32_t& at);
