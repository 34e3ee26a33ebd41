#include "engine/sound/fm_music.h"

#include "engine/core/ports.h"
#include "platform/pc.h"

FmMusicState FmMusic{};

namespace {

constexpr uint8_t kStopped = 0xFF;

void Delay(uint16_t reads) {
  for (uint16_t i = 0; i < reads; ++i) pc::In(kOplIndexPort);
}

// The next byte of the image; false (and the music stops) outside it.
bool Fetch(uint8_t& byte) {
  FmMusicState& m = FmMusic;
  if (m.MusicBase == nullptr || m.MusicPosition >= m.MusicLength) {
    m.MusicStopped = kStopped;
    return false;
  }
  byte = m.MusicBase[m.MusicPosition++];
  return true;
}

// Moves to the pattern of the order entry at byte offset `index`; the music
// stops when the entry or its pattern lies outside the image.
bool JumpToOrder(uint32_t index) {
  FmMusicState& m = FmMusic;
  if (m.MusicBase == nullptr || index + 1 >= m.MusicLength) {
    m.MusicStopped = kStopped;
    return false;
  }
  const uint16_t start = pc::MakeWord(m.MusicBase[index], m.MusicBase[index + 1]);
  if (start >= m.MusicLength) {
    m.MusicStopped = kStopped;
    return false;
  }
  m.OrderIndex = static_cast<uint16_t>(index);
  m.MusicPosition = start;
  return true;
}

// 01h: the register/value pairs up to the closing FFh pair.
void WritePairs() {
  for (;;) {
    uint8_t reg = 0, value = 0;
    if (!Fetch(reg) || !Fetch(value)) return;
    if (reg == 0xFF) {
      if (value == 0xFE) JumpToOrder(uint32_t{FmMusic.OrderIndex} + 2);
      return;
    }
    OplWrite(reg, value);
  }
}

// Decodes one row; returns after its row-ending command.
void PlayRow() {
  FmMusicState& m = FmMusic;
  for (int continuing = 0; continuing < kMaxContinuingCommands; ++continuing) {
    uint8_t op = 0, n = 0;
    if (!Fetch(op)) return;
    switch (op) {
      case 0x00:
        return;
      case 0x01:
        WritePairs();
        return;
      case 0x03:
        m.LoopMark = m.MusicPosition;
        return;
      case 0x04:
        if (m.LoopMark == kNoLoopMark) {
          m.MusicStopped = kStopped;
          return;
        }
        m.MusicPosition = static_cast<uint16_t>(m.LoopMark);
        break;
      case 0x05:
        if (!Fetch(n)) return;
        m.MusicSpeed = n;
        break;
      case 0x06:
        if (!Fetch(n) || !JumpToOrder(uint32_t{n} * 2)) return;
        break;
      default:  // 02h and anything outside the table
        m.MusicStopped = kStopped;
        return;
    }
  }
}

}  // namespace

void OplWrite(uint8_t reg, uint8_t value) {
  pc::Out(kOplIndexPort, reg);
  Delay(FmMusic.OplIndexDelay);
  pc::Out(kOplDataPort, value);
  Delay(FmMusic.OplDataDelay);
}

void OplReset() {
  OplWrite(0x01, 0x20);
  OplWrite(0x04, 0x80);
  OplWrite(0x08, 0x00);
  OplWrite(0xBD, 0x20);
  for (uint8_t reg = 0xB0; reg <= 0xB8; ++reg) OplWrite(reg, 0x00);
  for (uint8_t reg = 0x40; reg <= 0x55; ++reg) OplWrite(reg, 0x3F);
}

void AdlibInit() {
  FmMusicState& m = FmMusic;
  m.OplIndexDelay = 1000;
  m.OplDataDelay = 1000;
  m.MusicStopped = kStopped;
  m.LoopMark = kNoLoopMark;
  OplReset();
  m.OplIndexDelay = 4;
  m.OplDataDelay = 23;
  m.RowCounter = 9;
}

void StartMusic(const uint8_t* image, uint16_t length) {
  FmMusicState& m = FmMusic;
  m.MusicStopped = kStopped;
  m.MusicSpeed = 8;
  m.MusicBase = image;
  m.MusicLength = image != nullptr ? length : uint16_t{0};
  if (!JumpToOrder(0)) return;
  // Last: a tick that comes in between finds the player stopped.
  m.MusicStopped = 0;
}

void StopMusic() {
  FmMusic.MusicStopped = kStopped;
  OplReset();
}

void AdlibShutdown() {
  FmMusic.MusicStopped = kStopped;
  OplReset();
}

void AdlibMusicTick() {
  FmMusicState& m = FmMusic;
  m.RowCounter = static_cast<uint8_t>(m.RowCounter - 1);
  if (m.RowCounter != 0) return;
  m.RowCounter = m.MusicSpeed;
  if (m.MusicStopped == kStopped) return;
  PlayRow();
}
