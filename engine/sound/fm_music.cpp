#include "engine/sound/fm_music.h"

#include <tuple>

#include "engine/core/ports.h"
#include "platform/pc.h"

FmMusicState FmMusic{};

namespace {

constexpr uint8_t kStopped = 0xFF;

void Delay(uint16_t reads) {
  for (uint16_t i = 0; i < reads; ++i) pc::In(kOplIndexPort);
}

// The byte code's reader: the game's player on FmMusic with the chip's
// writes, or the check of a music file on a state of its own without them.
// Both stop where the other would.
struct Player {
  FmMusicState& m;
  void (*write)(uint8_t reg, uint8_t value);  // null: nothing is played
  const char* stop = nullptr;                 // why the music stopped
  uint32_t stopAt = 0;                        // the byte where it did
};

void Stop(Player& p, const char* why, uint32_t at) {
  p.m.MusicStopped = kStopped;
  p.stop = why;
  p.stopAt = at;
}

// The next byte of the image; false (and the music stops) outside it.
bool Fetch(Player& p, uint8_t& byte) {
  FmMusicState& m = p.m;
  if (m.MusicBase == nullptr || m.MusicPosition >= m.MusicLength) {
    Stop(p, "the file ends inside a row", m.MusicPosition);
    return false;
  }
  byte = m.MusicBase[m.MusicPosition++];
  return true;
}

// Moves to the pattern of the order entry at byte offset `index`; the music
// stops when the entry or its pattern lies outside the image.
bool JumpToOrder(Player& p, uint32_t index) {
  FmMusicState& m = p.m;
  if (m.MusicBase == nullptr || index + 1 >= m.MusicLength) {
    Stop(p, "an order entry past the end of the file", index);
    return false;
  }
  const uint16_t start = pc::MakeWord(m.MusicBase[index], m.MusicBase[index + 1]);
  if (start >= m.MusicLength) {
    Stop(p, "an order entry that points past the end of the file", index);
    return false;
  }
  m.OrderIndex = static_cast<uint16_t>(index);
  m.MusicPosition = start;
  return true;
}

// 01h: the register/value pairs up to the closing FFh pair.
void WritePairs(Player& p) {
  for (;;) {
    uint8_t reg = 0, value = 0;
    if (!Fetch(p, reg) || !Fetch(p, value)) return;
    if (reg == 0xFF) {
      if (value == 0xFE) JumpToOrder(p, uint32_t{p.m.OrderIndex} + 2);
      return;
    }
    if (p.write != nullptr) p.write(reg, value);
  }
}

// Decodes one row; returns after its row-ending command.
void PlayRow(Player& p) {
  FmMusicState& m = p.m;
  for (int continuing = 0; continuing < kMaxContinuingCommands; ++continuing) {
    uint8_t op = 0, n = 0;
    if (!Fetch(p, op)) return;
    switch (op) {
      case 0x00:
        return;
      case 0x01:
        WritePairs(p);
        return;
      case 0x02:
        Stop(p, nullptr, m.MusicPosition - 1u);  // the music's own end
        return;
      case 0x03:
        m.LoopMark = m.MusicPosition;
        return;
      case 0x04:
        if (m.LoopMark == kNoLoopMark) {
          Stop(p, "a loop back before any loop mark", m.MusicPosition - 1u);
          return;
        }
        m.MusicPosition = static_cast<uint16_t>(m.LoopMark);
        break;
      case 0x05:
        if (!Fetch(p, n)) return;
        m.MusicSpeed = n;
        break;
      case 0x06:
        if (!Fetch(p, n) || !JumpToOrder(p, uint32_t{n} * 2)) return;
        break;
      default:
        Stop(p, "an unknown command", m.MusicPosition - 1u);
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
  Player player{m, OplWrite};
  if (!JumpToOrder(player, 0)) return;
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
  Player player{m, OplWrite};
  PlayRow(player);
}

const char* MusicDamage(const uint8_t* image, uint16_t length, uint32_t& at) {
  FmMusicState m{};
  m.MusicBase = image;
  m.MusicLength = image != nullptr ? length : uint16_t{0};
  m.LoopMark = kNoLoopMark;
  Player p{m, nullptr};
  // Row after row as the player plays them, until the music stops or comes
  // back to a row start it had in the same state: it loops, and nothing else
  // can come. Where the row starts are is all that decides what follows, so
  // Brent's cycle finding needs to keep only one of them. A song that does
  // neither within kMaxRows rows is taken for one that plays on.
  constexpr uint32_t kMaxRows = uint32_t{1} << 17;
  auto rowStart = [&m] {
    return std::tuple<uint16_t, uint16_t, int32_t>{m.MusicPosition, m.OrderIndex, m.LoopMark};
  };
  if (JumpToOrder(p, 0)) {
    auto kept = rowStart();
    uint32_t power = 1, since = 0;
    for (uint32_t rows = 0; rows < kMaxRows; ++rows) {
      PlayRow(p);
      if (m.MusicStopped == kStopped || rowStart() == kept) break;
      if (++since == power) {
        kept = rowStart();
        power *= 2;
        since = 0;
      }
    }
  }
  at = p.stopAt;
  return p.stop;
}
