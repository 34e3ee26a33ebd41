// The dialogue tests' machine: the level's video mode with a patterned
// screen standing for the playfield and its sprites, the keyboard handler
// installed, the test text block published, and input timed in milliseconds
// of virtual time while a box waits.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_state.h"
#include "engine/core/keyboard_input.h"
#include "engine/core/main_state.h"
#include "engine/core/random.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/text_box.h"
#include "engine/map/ring_scroll.h"
#include "platform/gameport.h"
#include "platform/keyboard.h"
#include "platform/rom_font.h"
#include "tests/dialogue/dialogue_texts.h"
#include "tests/engine/engine_fixture.h"

namespace dialogue_test {

using Planes = std::array<std::vector<uint8_t>, 4>;

inline constexpr uint8_t kScanEnter = 0x1C;
inline constexpr uint8_t kScanDown = 0x50;
inline constexpr uint8_t kScanUp = 0x48;
inline constexpr uint8_t kScanX = 0x2D;
inline constexpr uint8_t kBreakBit = 0x80;
// The window on display starts this far into the ring.
inline constexpr int16_t kTestRing = 40;

inline uint8_t PixelOf(const Planes& p, int x, int y) { return p[x % 4][size_t(y) * 162 + x / 4]; }

// Colour-`colour` pixels in the rectangle.
inline int CountColour(const Planes& p, int x0, int y0, int w, int h, uint8_t colour) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += PixelOf(p, x, y) == colour;
  return n;
}

// Whether every set pixel of glyph `ch` at (x, y) shows `colour`.
inline bool GlyphShown(const Planes& p, int x, int y, uint8_t ch, uint8_t colour) {
  const uint8_t* glyph = pc::RomFont8x8() + 8 * ch;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      if ((glyph[i] & (0x80 >> j)) != 0 && PixelOf(p, x + j, y + i) != colour) return false;
  return true;
}

inline int64_t FileSize(const std::string& name) {
  std::error_code e;
  const auto size = std::filesystem::file_size(name, e);
  return e ? -1 : int64_t(size);
}

inline std::vector<uint8_t> FileBytes(const std::string& name) {
  std::vector<uint8_t> bytes(size_t(std::max<int64_t>(FileSize(name), 0)));
  if (FILE* f = std::fopen(name.c_str(), "rb")) {
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    std::fclose(f);
  }
  return bytes;
}

inline void PutFileBytes(const std::string& name, const std::string& bytes) {
  if (FILE* f = std::fopen(name.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// The first seed from which the bargains come out as `wins` says.
inline uint32_t SeedFor(const std::vector<bool>& wins) {
  for (uint32_t seed = 1;; ++seed) {
    RandSeed = seed;
    bool match = true;
    for (bool win : wins) match = match && (Random(100) < 65) == win;
    if (match) return seed;
  }
}

class DialogueTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    machine = std::make_unique<pc::Machine>(Options());
    machine->gameport().SetMode(pc::GamePortMode::kStick);
    InitGameState();
    InitMainState();
    InitUnchainedMode();
    InitDialogUnit();
    UseDialogueTexts();
    InstallKeyboardHandler();
    PrevRingOffset = kTestRing;
    for (int p = 0; p < 4; ++p)
      for (int off = 0; off < 65536; ++off)
        Plane(p, uint16_t(off)) = uint8_t(off * 7 + p * 61 + off / 162);
    start_ = pc::Now();
    // A dialog that never closes fails its test instead of hanging it.
    At(30000, [this] { machine->RequestPowerOff(); });
  }
  void TearDown() override {
    timers_.clear();
    RestoreKeyboardHandler();
  }
  // A fresh machine, as for a new test.
  void Restart() {
    TearDown();
    machine.reset();
    SetUp();
  }

  Planes Snapshot() {
    Planes p;
    for (int i = 0; i < 4; ++i) p[i].assign(&Plane(i, 0), &Plane(i, 0) + 65536);
    return p;
  }

  // Runs `what` at `ms` milliseconds after the test began, from a device event.
  void At(double ms, std::function<void()> what) {
    auto timer = std::make_unique<pc::Timer>(machine->events(), [what](pc::Ticks) { what(); });
    timer->ArmAt(start_ + pc::Ticks(ms * pc::kPitHz / 1000));
    timers_.push_back(std::move(timer));
  }
  void Make(double ms, uint8_t scan) {
    At(ms, [this, scan] { machine->keyboard().Push(scan); });
  }
  // A key held for 80 ms.
  void Press(double ms, uint8_t scan) {
    Make(ms, scan);
    Make(ms + 80, scan | kBreakBit);
  }
  double Elapsed() const { return double(pc::Now() - start_) * 1000 / pc::kPitHz; }

  // Plays `keys`, one every 250 ms from 100 ms on: D and U press cursor down
  // and up, E Enter, x the X key, B game-port button 1; H makes cursor down
  // and R breaks it.
  // `before`(i) runs just before key i.
  void PlayKeys(std::string_view keys, std::function<void(size_t)> before = {}) {
    for (size_t i = 0; i < keys.size(); ++i) {
      const double ms = 100 + 250.0 * double(i);
      if (before) At(ms - 1, [before, i] { before(i); });
      switch (keys[i]) {
        case 'D':
          Press(ms, kScanDown);
          break;
        case 'U':
          Press(ms, kScanUp);
          break;
        case 'E':
          Press(ms, kScanEnter);
          break;
        case 'x':
          Press(ms, kScanX);
          break;
        case 'B':
          At(ms, [this] { machine->gameport().SetButton(0, true); });
          At(ms + 80, [this] { machine->gameport().SetButton(0, false); });
          break;
        case 'H':
          Make(ms, kScanDown);
          break;
        case 'R':
          Make(ms, kScanDown | kBreakBit);
          break;
        default:
          ADD_FAILURE() << "no key " << keys[i];
      }
    }
  }

  engine_test::ScratchDirectory dir;
  pc::Ticks start_ = 0;
  std::vector<std::unique_ptr<pc::Timer>> timers_;
};

}  // namespace dialogue_test
