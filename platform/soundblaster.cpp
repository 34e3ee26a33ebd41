/*
 * Models the DSP's port protocol and its 8-bit DMA playback, timed in PIT ticks. Port writes pass
 * a reset latch and a command parser that gathers argument bytes; command 14h starts a block whose
 * bytes CatchUp pulls from DMA channel 1 lazily, whenever a port is touched, a block ends or audio
 * is rendered or discarded. Each fetched byte becomes a timed level in a queue, which Render
 * averages per output frame and filters and Discard drops silently. A timer at the block's end
 * raises the interrupt once until base + 0Eh is read.
 */
#include "platform/soundblaster.h"

#include <algorithm>
#include <cmath>

#include "platform/dma.h"
#include "platform/machine.h"
#include "platform/pic.h"

namespace pc {

namespace {
constexpr int kDmaChannel = 1;
constexpr uint8_t kSilence = 0x80;
}  // namespace

SoundBlaster::SoundBlaster(Machine& machine, const SoundBlasterConfig& config)
    : machine_(machine), config_(config) {
  machine.MapPorts(config.base, static_cast<uint16_t>(config.base + 0x0F), this);
  end_timer_ = std::make_unique<Timer>(machine.events(), [this](Ticks when) { OnBlockEnd(when); });
  machine.audio().AddSource(this);
}

SoundBlaster::~SoundBlaster() { machine_.audio().RemoveSource(this); }

Ticks SoundBlaster::ByteTick(uint32_t k) const {
  // Multiplying before dividing keeps the fraction: time constant A6h gives 90 microseconds a
  // byte, so byte 2 falls 180 * kPitHz / 1000000 ticks after the start.
  return block_start_ + static_cast<Ticks>(k) * byte_micros_ * kPitHz / 1000000;
}

void SoundBlaster::CatchUp(Ticks now) {
  while (playing_ && fetched_ < block_bytes_ && ByteTick(fetched_) <= now) {
    uint8_t byte = kSilence;
    bool terminal = false;
    // A masked channel gives the DSP nothing; the DAC keeps its level.
    const bool got = machine_.dma().ReadByte(kDmaChannel, byte, terminal);
    if (got) {
      if (log_on_) played_.push_back(byte);
      levels_.push_back({ByteTick(fetched_), speaker_on_ ? byte : kSilence});
    }
    // A byte counts as fetched even when the DMA gave nothing, so the block's schedule never
    // shifts.
    ++fetched_;
  }
}

void SoundBlaster::Halt() {
  CatchUp(machine_.now());
  // Stopping mid-block drops the DAC to silence at this tick.
  if (playing_) levels_.push_back({machine_.now(), kSilence});
  playing_ = false;
  end_timer_->Disarm();
}

void SoundBlaster::StartBlock(uint32_t bytes) {
  Halt();
  playing_ = true;
  block_start_ = machine_.now();
  block_bytes_ = bytes;
  fetched_ = 0;
  // The rate is fixed when the block starts; a later 40h changes only the next block.
  byte_micros_ = 256u - time_constant_;
  // The end falls one byte period after the last byte's own tick.
  end_timer_->ArmAt(ByteTick(bytes));
}

void SoundBlaster::OnBlockEnd(Ticks when) {
  CatchUp(when);
  playing_ = false;
  levels_.push_back({when, kSilence});
  // The line stays high until the program reads base + 0Eh: a second end
  // before that makes no new edge.
  if (!irq_held_) {
    irq_held_ = true;
    machine_.pic().Raise(config_.irq);
  }
}

void SoundBlaster::Reset() {
  Halt();
  read_buffer_.clear();
  read_buffer_.push_back(0xAA);
  args_.clear();
  args_needed_ = 0;
  speaker_on_ = false;
  irq_held_ = false;
}

void SoundBlaster::Command(uint8_t value) {
  if (log_on_) written_.push_back(value);
  if (args_needed_ > 0) {
    args_.push_back(value);
    // Argument bytes collect until the command has all it needs, and only then does it act.
    if (args_.size() < args_needed_) return;
    args_needed_ = 0;
    if (command_ == 0x40) time_constant_ = args_[0];
    // The length comes low byte first, plus one: FFh, 00h plays 256 bytes.
    if (command_ == 0x14) StartBlock(static_cast<uint32_t>(args_[0] | args_[1] << 8) + 1);
    return;
  }
  command_ = value;
  args_.clear();
  switch (value) {
    case 0x40:
      args_needed_ = 1;
      break;
    case 0x14:
      args_needed_ = 2;
      break;
    case 0xD0:
      Halt();
      break;
    case 0xD1:
      speaker_on_ = true;
      break;
    case 0xD3:
      speaker_on_ = false;
      break;
    case 0xE1:  // version 2.01
      read_buffer_.push_back(0x02);
      read_buffer_.push_back(0x01);
      break;
    default:
      break;
  }
}

uint8_t SoundBlaster::In(uint16_t port) {
  CatchUp(machine_.now());
  switch (port - config_.base) {
    case 0x06:
      return 0xFF;
    case 0x0A:
      if (!read_buffer_.empty()) {
        last_read_ = read_buffer_.front();
        read_buffer_.pop_front();
      }
      return last_read_;
    case 0x0C:
      // While reset is held high the DSP reads busy.
      return reset_high_ ? 0xFF : 0x7F;
    case 0x0E:
      irq_held_ = false;
      return read_buffer_.empty() ? 0x7F : 0xFF;
    default:
      return 0xFF;
  }
}

void SoundBlaster::Out(uint16_t port, uint8_t value) {
  CatchUp(machine_.now());
  switch (port - config_.base) {
    case 0x06:
      if ((value & 1) != 0) {
        reset_high_ = true;
      } else if (reset_high_) {
        reset_high_ = false;
        Reset();
      }
      break;
    case 0x0C:
      // Commands written while reset is held are dropped.
      if (!reset_high_) Command(value);
      break;
    default:
      break;
  }
}

void SoundBlaster::Discard(Ticks now) {
  CatchUp(now);
  while (!levels_.empty() && levels_.front().when <= now) {
    // The dropped levels still update the held one, so the next Render starts from the right
    // level.
    held_ = levels_.front().value;
    levels_.pop_front();
  }
}

void SoundBlaster::Render(int32_t* stereo, size_t frames, int sample_rate, uint64_t first_frame) {
  CatchUp(machine_.now());
  const double dac_rate = 1000000.0 / byte_micros_;
  if (filter_.dac_rate() != dac_rate || filter_.output_rate() != sample_rate) {
    filter_.Design(dac_rate, sample_rate);
  }
  for (size_t i = 0; i < frames; ++i) {
    // The DAC's steps averaged over the frame's span of time, so that each
    // step counts from the tick it happened at, then the output filter.
    const uint64_t frame = first_frame + i;
    const Ticks end = FrameTick(frame, sample_rate);
    // Frame 0 has no span before it and takes the held level.
    const Ticks start = frame > 0 ? FrameTick(frame - 1, sample_rate) : end;
    int64_t area = 0;
    Ticks at = start;
    while (!levels_.empty() && levels_.front().when <= end) {
      const Ticks when = std::max(levels_.front().when, at);
      // Each level weighs by the ticks it was held within the frame.
      area += (static_cast<int64_t>(held_) - kSilence) * static_cast<int64_t>(when - at);
      at = when;
      held_ = levels_.front().value;
      levels_.pop_front();
    }
    area += (static_cast<int64_t>(held_) - kSilence) * static_cast<int64_t>(end - at);
    const double level = end > start ? static_cast<double>(area) / static_cast<double>(end - start)
                                     : static_cast<double>(held_) - kSilence;
    const int32_t v = static_cast<int32_t>(std::lround(filter_.Run(level * kOutputGain)));
    stereo[2 * i] += v;
    stereo[2 * i + 1] += v;
  }
}

}  // namespace pc
