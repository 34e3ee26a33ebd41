/*
 * Emulates the OPL2 in two halves that meet through pending_. Out stamps each data write with
 * virtual time and queues it, and In works out the timer status when it is read. Render later
 * feeds the queued writes to the adplug emulator at the frames their stamps map to. Discard takes
 * in, without sound, the writes that are already past.
 */
#include "platform/opl2.h"

#include <adplug/emuopl.h>

#include "platform/machine.h"

namespace pc {

namespace {
// Timer periods: 80 and 320 microseconds per count.
constexpr Ticks kTimerUnit[2] = {kPitHz * 80 / 1000000, kPitHz * 320 / 1000000};
constexpr uint8_t kTimerFlag[2] = {0x40, 0x20};
}  // namespace

Opl2::Opl2(Machine& machine) : machine_(machine) {
  machine.MapPorts(0x388, 0x389, this);
  machine.audio().AddSource(this);
}

Opl2::~Opl2() { machine_.audio().RemoveSource(this); }

uint8_t Opl2::In(uint16_t port) {
  if ((port & 1) != 0) return 0xFF;
  const Ticks now = machine_.now();
  for (int t = 0; t < 2; ++t) {
    if (timer_start_[t] == kNever) continue;
    // Register 2 or 3 holds the preset, and the timer runs 256 minus it units: FFh gives one unit,
    // 00h gives 256.
    const Ticks period = kTimerUnit[t] * (256u - registers_[2 + t]);
    const bool masked = (registers_[4] & kTimerFlag[t]) != 0;
    // A flag is set only when the status is read, and it stays set until a reset through register
    // 4. timer_start_ is not advanced here.
    if (now - timer_start_[t] >= period && !masked) flags_ |= kTimerFlag[t];
  }
  return static_cast<uint8_t>(flags_ != 0 ? flags_ | 0x80 : 0);
}

void Opl2::Out(uint16_t port, uint8_t value) {
  if ((port & 1) == 0) {
    index_ = value;
    return;
  }
  registers_[index_] = value;
  const Write w{machine_.now(), index_, value};
  if (log_on_) log_.push_back(w);
  if (index_ == 0x04) {
    if ((value & 0x80) != 0) {
      // Resets the flags (the other bits are not taken); a running timer
      // sets its flag again when it next runs out.
      flags_ = 0;
      for (Ticks& start : timer_start_) {
        if (start != kNever) start = machine_.now();
      }
      // Returns before the write is queued, so the emulator is not given it; registers_ and the
      // log still record it.
      return;
    }
    for (int t = 0; t < 2; ++t) {
      const bool run = (value & (1u << t)) != 0;
      if (run && timer_start_[t] == kNever) timer_start_[t] = machine_.now();
      if (!run) timer_start_[t] = kNever;
    }
  }
  pending_.push_back(w);
}

void Opl2::Apply(const Write& w) {
  rendered_[w.reg] = w.value;
  if (chip_) chip_->write(w.reg, w.value);
}

void Opl2::Discard(Ticks now) {
  size_t done = 0;
  while (done < pending_.size() && pending_[done].when <= now) Apply(pending_[done++]);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  chip_.reset();  // rendering starts over from the registers when it resumes
}

void Opl2::Render(int32_t* stereo, size_t frames, int sample_rate, uint64_t first_frame) {
  if (!chip_ || chip_rate_ != sample_rate) {
    chip_ = std::make_unique<CEmuopl>(sample_rate, true, false);
    chip_rate_ = sample_rate;
    chip_->init();
    for (int r = 0; r < 256; ++r) chip_->write(r, rendered_[r]);
  }
  buffer_.assign(frames, 0);
  size_t done = 0;  // frames rendered
  size_t next = 0;  // next pending write
  while (done < frames) {
    // Writes due at or before the next frame go to the chip first.
    while (next < pending_.size() &&
           FrameAt(pending_[next].when, sample_rate) <= first_frame + done) {
      Apply(pending_[next++]);
    }
    size_t until = frames;
    if (next < pending_.size()) {
      const uint64_t at = FrameAt(pending_[next].when, sample_rate);
      // For example, 512 frames from frame 1000 with a write at frame 1100 renders 100 frames,
      // applies the write, then renders 412; writes at frame 1512 or later stay pending.
      if (at < first_frame + frames) until = static_cast<size_t>(at - first_frame);
    }
    chip_->update(buffer_.data() + done, static_cast<int>(until - done));
    done = until;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(next));
  for (size_t i = 0; i < frames; ++i) {
    // Mono chip samples go to both channels at 5/3, truncated: 3000 adds 5000 to left and right.
    const int32_t v = buffer_[i] * kOutputGainNumerator / kOutputGainDenominator;
    stereo[2 * i] += v;
    stereo[2 * i + 1] += v;
  }
}

}  // namespace pc
