// The Sound Blaster's digital side: the DSP at a configurable base port and
// interrupt line, playing 8-bit samples that the DMA controller's channel 1
// fetches from memory.
//
// Ports: base + 06h reset (1 then 0; the DSP then answers AAh), base + 0Ah
// read data, base + 0Ch command/data (reading it gives the write status, bit
// 7 = busy), base + 0Eh read-buffer status (bit 7 = a byte waits; reading it
// also acknowledges the DSP's interrupt). Commands: D0h halt the DMA, D1h and
// D3h speaker on and off, 40h time constant (byte rate 1,000,000 / (256 -
// tc)), 14h single-cycle 8-bit output of length + 1 bytes, E1h version. When
// a single-cycle block ends, the DSP raises its interrupt line and holds it
// until base + 0Eh is read. The bytes are fetched from the DMA at the time
// they are played and sound through the speaker gate, then through the
// card's output filter, which follows the rate of the block that plays (see
// reconstruction_filter.h).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/event_queue.h"
#include "platform/io_device.h"
#include "platform/reconstruction_filter.h"

namespace pc {

class Machine;

struct SoundBlasterConfig {
  bool present = true;
  uint16_t base = 0x220;
  uint8_t irq = 7;
};

class SoundBlaster : public IoDevice, public AudioSource {
 public:
  // A byte's distance from the silence level (80h) times this is its level
  // in the mix: a full-scale sample sits a little above a lively FM tune.
  static constexpr int32_t kOutputGain = 96;

  SoundBlaster(Machine& machine, const SoundBlasterConfig& config);
  ~SoundBlaster() override;

  const SoundBlasterConfig& config() const { return config_; }
  bool speaker_on() const { return speaker_on_; }
  uint8_t time_constant() const { return time_constant_; }
  bool playing() const { return playing_; }
  // Every byte played since the start, in order (tests compare them).
  void set_log(bool on) { log_on_ = on; }
  const std::vector<uint8_t>& played() const { return played_; }
  // Every command and data byte written to base + 0Ch, when logging.
  const std::vector<uint8_t>& written() const { return written_; }

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;
  void Render(int32_t* stereo, size_t frames, int sample_rate, uint64_t first_frame) override;
  void Discard(Ticks now) override;

 private:
  void Reset();
  void Command(uint8_t value);
  void StartBlock(uint32_t bytes);
  Ticks ByteTick(uint32_t k) const;
  // Fetches the bytes due by `now` from the DMA.
  void CatchUp(Ticks now);
  void Halt();
  void OnBlockEnd(Ticks when);

  struct Level {
    Ticks when;
    uint8_t value;
  };

  Machine& machine_;
  SoundBlasterConfig config_;
  bool reset_high_ = false;
  std::deque<uint8_t> read_buffer_;
  uint8_t last_read_ = 0xAA;
  uint8_t command_ = 0;
  std::vector<uint8_t> args_;
  size_t args_needed_ = 0;
  uint8_t time_constant_ = 0;
  bool speaker_on_ = false;
  bool irq_held_ = false;

  // The block in flight: its start, length and the bytes fetched so far.
  bool playing_ = false;
  Ticks block_start_ = 0;
  uint32_t block_bytes_ = 0;
  uint32_t fetched_ = 0;
  uint32_t byte_micros_ = 256;  // 256 - time constant
  std::unique_ptr<Timer> end_timer_;

  // The DAC's output levels not yet rendered, and the one it holds.
  std::deque<Level> levels_;
  uint8_t held_ = 0x80;
  // The card's output filter, at the rate of the last block.
  ReconstructionFilter filter_;

  bool log_on_ = false;
  std::vector<uint8_t> played_;
  std::vector<uint8_t> written_;
};

}  // namespace pc
