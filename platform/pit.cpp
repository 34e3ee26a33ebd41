#include "platform/pit.h"

#include "platform/machine.h"
#include "platform/pic.h"

namespace pc {

namespace {
// Memory refresh toggles port 61h bit 4 every 15.1 microseconds.
constexpr Ticks kRefreshHalfPeriod = 18;
}  // namespace

Pit::Pit(Machine& machine) : machine_(machine) {
  machine.MapPorts(0x40, 0x43, this);
  machine.MapPorts(0x61, 0x61, this);
  // Made before Start(0) below, which arms it.
  irq0_timer_ =
      std::make_unique<Timer>(machine.events(), [this](Ticks when) { OnIrq0Timer(when); });
  // As the BIOS leaves it: channel 0 in mode 3 with count 0, the 18.2 Hz tick.
  Channel& c0 = channels_[0];
  c0.mode = 3;
  c0.reload = 65536;
  Start(0);
  channels_[2].gate = false;
}

Pit::~Pit() = default;

Ticks Pit::Elapsed(const Channel& c) const {
  if (c.paused) return c.paused_elapsed;
  return machine_.now() - c.start;
}

uint16_t Pit::Count(int n) const {
  const Channel& c = channels_[n];
  if (!c.counting) return static_cast<uint16_t>(c.reload);
  Ticks e = Elapsed(c);
  switch (c.mode) {
    case 2: {
      Ticks phase = e % c.reload;
      // Runs from reload down to 1: reload 100 at 250 ticks elapsed gives 50.
      return static_cast<uint16_t>(c.reload - phase);
    }
    case 3: {
      // Counts down by two through each half of the period.
      Ticks half = c.reload / 2 == 0 ? 1 : c.reload / 2;
      Ticks phase = e % half;
      // Reload 100 at 30 ticks elapsed: half is 50, phase is 30, and the count is 40.
      return static_cast<uint16_t>(c.reload - 2 * phase);
    }
    default:
      return static_cast<uint16_t>((c.reload - (e & 0xFFFF)) & 0xFFFF);
  }
}

bool Pit::Output(int n) const {
  const Channel& c = channels_[n];
  if (!c.counting) return c.mode != 0;
  Ticks e = Elapsed(c);
  switch (c.mode) {
    case 0:
      return e >= c.reload;
    case 2:
      // Low only for the last tick of each period.
      return (e % c.reload) != c.reload - 1;
    case 3:
      // High for the first half, rounded up: reload 5 is high for 3 ticks and low for 2.
      return (e % c.reload) < (c.reload + 1) / 2;
    default:
      return true;
  }
}

void Pit::Start(int n) {
  Channel& c = channels_[n];
  c.counting = true;
  c.start = machine_.now();
  // In mode 0, a low gate holds the count at its start until the gate rises.
  c.paused = c.mode == 0 && !c.gate;
  c.paused_elapsed = 0;
  if (n == 0) ScheduleIrq0();
}

void Pit::ScheduleIrq0() {
  Channel& c = channels_[0];
  if (!c.counting || c.paused) {
    irq0_timer_->Disarm();
    return;
  }
  Ticks e = Elapsed(c);
  if (c.mode == 0) {
    if (e < c.reload)
      irq0_timer_->ArmAt(c.start + c.reload);
    else
      irq0_timer_->Disarm();
    return;
  }
  // Periodic modes: the output rises once per period.
  Ticks periods = e / c.reload + 1;
  irq0_timer_->ArmAt(c.start + periods * c.reload);
}

void Pit::OnIrq0Timer(Ticks) {
  machine_.pic().Raise(0);
  ScheduleIrq0();
}

void Pit::SetGate2(bool on) {
  Channel& c = channels_[2];
  if (on == c.gate) return;
  c.gate = on;
  if (!c.counting) return;
  if (c.mode == 0) {
    if (!on) {
      // Mode 0 freezes the elapsed ticks while the gate is low and resumes from them. A falling
      // gate leaves the periodic modes running.
      c.paused_elapsed = Elapsed(c);
      c.paused = true;
    } else {
      c.start = machine_.now() - c.paused_elapsed;
      c.paused = false;
    }
  } else if (on) {
    c.start = machine_.now();  // a rising gate reloads the periodic modes
  }
}

uint8_t Pit::In(uint16_t port) {
  if (port == 0x61) {
    uint8_t v = port61_ & 0x0F;
    // Bit 4 follows the refresh, and bit 5 is channel 2's output. The low four bits read back as
    // written.
    if ((machine_.now() / kRefreshHalfPeriod) & 1) v |= 0x10;
    if (Output(2)) v |= 0x20;
    return v;
  }
  int n = port & 3;
  if (n == 3) return 0xFF;
  Channel& c = channels_[n];
  uint16_t value = c.latched ? c.latch : Count(n);
  uint8_t result;
  switch (c.access) {
    case 1:
      result = static_cast<uint8_t>(value);
      c.latched = false;
      break;
    case 2:
      result = static_cast<uint8_t>(value >> 8);
      c.latched = false;
      break;
    default:
      if (!c.read_high_next) {
        result = static_cast<uint8_t>(value);
        c.read_high_next = true;
      } else {
        result = static_cast<uint8_t>(value >> 8);
        c.read_high_next = false;
        c.latched = false;
      }
  }
  return result;
}

void Pit::Out(uint16_t port, uint8_t value) {
  if (port == 0x61) {
    port61_ = value;
    SetGate2((value & 1) != 0);
    return;
  }
  int n = port & 3;
  if (n == 3) {
    int sel = value >> 6;
    if (sel == 3) return;  // read-back command: not used by the game
    Channel& c = channels_[sel];
    int access = (value >> 4) & 3;
    if (access == 0) {  // counter latch command
      // A second latch before the first value is read keeps the first value.
      if (!c.latched) {
        c.latch = Count(sel);
        c.latched = true;
      }
      return;
    }
    c.access = static_cast<uint8_t>(access);
    c.mode = static_cast<uint8_t>((value >> 1) & 7);
    if (c.mode > 5) c.mode -= 4;  // modes 6 and 7 are 2 and 3
    // The channel stops until a count is written after the new control word.
    c.counting = false;
    c.paused = false;
    c.write_high_next = false;
    c.read_high_next = false;
    c.latched = false;
    if (sel == 0) irq0_timer_->Disarm();
    return;
  }
  Channel& c = channels_[n];
  auto load = [&](uint32_t count) {
    c.reload = count == 0 ? 65536 : count;
    Start(n);
  };
  switch (c.access) {
    case 1:
      load(value);
      break;
    case 2:
      // High-byte access leaves the low byte zero, and a count of 0 in load means 65536.
      load(static_cast<uint32_t>(value) << 8);
      break;
    default:
      if (!c.write_high_next) {
        c.pending_low = value;
        c.write_high_next = true;
        if (c.mode == 0) {  // the first byte stops a mode-0 count
          c.counting = false;
          if (n == 0) irq0_timer_->Disarm();
        }
      } else {
        c.write_high_next = false;
        load(c.pending_low | (static_cast<uint32_t>(value) << 8));
      }
  }
}

}  // namespace pc
