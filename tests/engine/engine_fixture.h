// An in-process machine for the engine's tests, with a host that keeps the
// last picture, and helpers to run LEVEL2's main block on it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/main/level_main.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/pc.h"
#include "tests/support/scratch_directory.h"

namespace engine_test {

class KeepingHost : public pc::Host {
 public:
  void Attach(pc::Machine&) override {}
  void OnRetrace(uint64_t count, const pc::Frame& frame) override {
    retraces = count;
    if (frame.rgb == nullptr) return;
    width = frame.width;
    height = frame.height;
    lineRepeat = frame.line_repeat;
    rgb.assign(frame.rgb, frame.rgb + size_t(frame.width) * frame.height);
  }
  bool WantsFrame(uint64_t) const override { return wantFrames; }
  pc::AudioOut* audio() override { return nullptr; }
  void OnExit(int) override {}

  bool wantFrames = false;
  uint64_t retraces = 0;
  int width = 0, height = 0, lineRepeat = 1;
  std::vector<uint32_t> rgb;
};

using qbt::test::ScratchDirectory;

// A level file with no tile groups, a map of tile 0 and 256 attributes.
// With `pavement`, the bottom map row is tile 1, which is solid, so the hero
// stands on it instead of falling to the bottom limit.
inline std::vector<uint8_t> LevelFile(uint16_t groups, uint16_t mapBytes, uint16_t screens,
                                      bool pavement = false) {
  std::vector<uint8_t> f;
  auto word = [&f](uint16_t w) {
    f.push_back(static_cast<uint8_t>(w));
    f.push_back(static_cast<uint8_t>(w >> 8));
  };
  word(groups);
  f.insert(f.end(), size_t(groups) * 5 + 32770, 0);
  word(mapBytes);
  word(screens);
  const size_t map = f.size();
  f.insert(f.end(), mapBytes, 0);
  word(256);
  f.insert(f.end(), 256, 0);
  if (pavement) {
    const size_t rowBytes = size_t(screens) * 20;
    for (size_t i = 11 * rowBytes; i < 12 * rowBytes && i < mapBytes; ++i) f[map + i] = 1;
    f[f.size() - 256 + 1] = 1;
  }
  return f;
}

inline void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(name.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Puts keys (scan << 8 | character) into the BIOS keyboard buffer, as if
// typed before the program looked.
inline void TypeAhead(const std::vector<uint16_t>& keys) {
  for (uint16_t key : keys) {
    const uint16_t tail = pc::PeekW(0x40, 0x1C);
    pc::PokeW(0x40, tail, key);
    const uint16_t next = tail + 2 >= 0x3E ? uint16_t{0x1E} : uint16_t(tail + 2);
    pc::PokeW(0x40, 0x1C, next);
  }
}

class EngineTest : public ::testing::Test {
 protected:
  pc::MachineOptions Options() {
    pc::MachineOptions o;
    o.host = &host;
    o.program_name = "level2";
    return o;
  }
  uint8_t& Plane(int plane, uint16_t offset) {
    return machine->state().shared().planes[plane][offset];
  }

  KeepingHost host;
  std::unique_ptr<pc::Machine> machine;
};

}  // namespace engine_test
