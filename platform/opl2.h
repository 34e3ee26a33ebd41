// The FM sound chip (an OPL2 at ports 388h/389h).
//
// Port 388h takes a register index and reads back the status; port 389h
// takes the data byte for the indexed register. Each register write is
// stamped with the virtual time it happened at and handed, in that order and
// at that time, to an emulation of the chip when the mixer renders the sound,
// so the music sounds exactly where it was played. The status shows the two
// timers (registers 02h..04h); like every port read it costs a bus cycle, the
// delay programs use between writes.
//
// The emulation clips its sum of the channels to -16384..16383, half the
// 16-bit range. Music is written to stay under that, and the card's output
// stage raises the chip's output by 5/3 (4.4 dB) into the mix.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/io_device.h"

class Copl;

namespace pc {

class Machine;

class Opl2 : public IoDevice, public AudioSource {
 public:
  explicit Opl2(Machine& machine);
  ~Opl2() override;

  // The output stage: the chip's samples times kOutputGainNumerator /
  // kOutputGainDenominator.
  static constexpr int32_t kOutputGainNumerator = 5;
  static constexpr int32_t kOutputGainDenominator = 3;
  // The emulated chip's output range; a sum beyond it is clipped.
  static constexpr int32_t kChipMin = -16384;
  static constexpr int32_t kChipMax = 16383;

  struct Write {
    Ticks when;
    uint8_t reg;
    uint8_t value;
  };

  // The register values written so far.
  const std::array<uint8_t, 256>& registers() const { return registers_; }
  // Every register write since the machine started, when `log` is on (tests).
  void set_log(bool on) { log_on_ = on; }
  const std::vector<Write>& log() const { return log_; }

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;
  void Render(int32_t* stereo, size_t frames, int sample_rate, uint64_t first_frame) override;
  void Discard(Ticks now) override;

 private:
  void Apply(const Write& w);

  Machine& machine_;
  uint8_t index_ = 0;
  std::array<uint8_t, 256> registers_{};
  // Timers: the tick each was started at (kNever while stopped) and their flags.
  Ticks timer_start_[2] = {kNever, kNever};
  uint8_t flags_ = 0;
  bool log_on_ = false;
  std::vector<Write> log_;

  // Rendering: writes not yet rendered, the registers as rendered so far,
  // and the emulator (made at the output's rate when first needed).
  std::vector<Write> pending_;
  std::array<uint8_t, 256> rendered_{};
  std::unique_ptr<Copl> chip_;
  int chip_rate_ = 0;
  std::vector<int16_t> buffer_;
};

}  // namespace pc
