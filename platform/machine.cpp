#include "platform/machine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio_mixer.h"
#include "platform/bios.h"
#include "platform/dma.h"
#include "platform/dos.h"
#include "platform/gameport.h"
#include "platform/host/host.h"
#include "platform/keyboard.h"
#include "platform/machine_state.h"
#include "platform/opl2.h"
#include "platform/pic.h"
#include "platform/pit.h"
#include "platform/stop_signals.h"
#include "platform/vga.h"

namespace pc {

namespace {
Machine* g_current = nullptr;

// Answers every port that no device claims: an open bus reads FFh.
class OpenBus : public IoDevice {
 public:
  uint8_t In(uint16_t) override { return 0xFF; }
  void Out(uint16_t, uint8_t) override {}
};
OpenBus g_open_bus;
}  // namespace

Machine& M() {
  if (g_current == nullptr) throw std::logic_error("no machine is running");
  return *g_current;
}

Machine::Machine(const MachineOptions& options) : options_(options), host_(options.host) {
  if (g_current != nullptr) throw std::logic_error("a machine is already running");
  // A state file that is refused leaves no machine behind.
  state_ = std::make_unique<MachineState>(options.state_path);
  g_current = this;
  memory_.assign(kMemoryBytes, 0);
  ports_.fill(&g_open_bus);
  // Interrupts that nothing handles return at once, as the BIOS's dummy handler does.
  for (auto& v : vectors_) v = [](Regs&) {};
  audio_ = std::make_unique<AudioMixer>(*this);
  pic_ = std::make_unique<Pic>(*this);
  pit_ = std::make_unique<Pit>(*this);
  vga_ = std::make_unique<Vga>(*this, state_->shared());
  keyboard_ = std::make_unique<Keyboard>(*this);
  gameport_ = std::make_unique<GamePort>(*this);
  bios_ = std::make_unique<Bios>(*this);
  dos_ = std::make_unique<Dos>(*this);
  dma_ = std::make_unique<Dma>(*this);
  opl2_ = std::make_unique<Opl2>(*this);
  if (options.sound_blaster.present)
    sound_blaster_ = std::make_unique<SoundBlaster>(*this, options.sound_blaster);
  if (options.xms.present) xms_ = std::make_unique<Xms>(*this, options.xms);
  if (state_->fresh()) vga_->SetStartState();
  if (options.clock_ticks >= 0)
    state_->shared().bios_ticks = static_cast<uint32_t>(options.clock_ticks);
  bios_->Install();
  vectors_[0x10] = [this](Regs& r) { vga_->Int10(r); };
  dos_->Install();
  if (xms_) xms_->Install();
  if (host_ != nullptr) {
    // A host that refuses the machine (an output it may not write) leaves no
    // machine behind either; the devices go in the destructor's order.
    try {
      host_->Attach(*this);
    } catch (...) {
      host_->Detach();
      g_current = nullptr;
      throw;
    }
  }
}

Machine::~Machine() {
  // Devices unregister their timers from the queue as they go.
  xms_.reset();
  sound_blaster_.reset();
  opl2_.reset();
  dma_.reset();
  dos_.reset();
  bios_.reset();
  gameport_.reset();
  keyboard_.reset();
  vga_.reset();
  pit_.reset();
  pic_.reset();
  audio_.reset();
  state_.reset();
  g_current = nullptr;
}

void Machine::MapPorts(uint16_t first, uint16_t last, IoDevice* device) {
  for (uint32_t p = first; p <= last; ++p) ports_[p & 0x3FF] = device;
}

void Machine::Service() {
  if (events_.NextTime() <= now_) {
    ++servicing_;
    events_.RunDue(now_);
    --servicing_;
  }
  // A stop signal (stop_signals.h) switches the machine off as the host would.
  if ((power_off_requested_ || StopSignal() != 0) && servicing_ == 0) throw PowerOff{};
  if (if_ && pic_->Requested()) DeliverInterrupts();
}

void Machine::DeliverInterrupts() {
  while (if_) {
    int line = pic_->Acknowledge();
    if (line < 0) return;
    Regs regs;
    CallAsInterrupt(vectors_[pic_->vector_base() + line], regs);
  }
}

uint8_t Machine::In(uint16_t port) {
  looked_ = true;
  now_ += kBusCycleTicks;
  Service();
  return ports_[port & 0x3FF]->In(port);
}

void Machine::Out(uint16_t port, uint8_t value) {
  looked_ = true;
  now_ += kBusCycleTicks;
  Service();
  ports_[port & 0x3FF]->Out(port, value);
}

void Machine::OutW(uint16_t port, uint16_t value) {
  Out(port, static_cast<uint8_t>(value));
  Out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

uint8_t Machine::VideoRead(uint16_t offset) {
  looked_ = true;
  now_ += kBusCycleTicks;
  Service();
  return vga_->Read(offset);
}

void Machine::VideoWrite(uint16_t offset, uint8_t value) {
  looked_ = true;
  now_ += kBusCycleTicks;
  Service();
  vga_->Write(offset, value);
}

void Machine::OnRetrace(const Frame& frame) {
  // A cut of the state file inside its last page faults nowhere: it is
  // looked for once a frame.
  state_->EndIfCut();
  ++retrace_count_;
  audio_->AdvanceTo(now_);
  if (host_ != nullptr) host_->OnRetrace(retrace_count_, frame);
}

bool Machine::NextFrameWanted() const {
  return host_ == nullptr || host_->WantsFrame(retrace_count_ + 1);
}

void Machine::Sti() {
  // STI takes effect after the next instruction, and an interrupt that waits
  // is taken right then. Deliver it here: a loop that polls a port with
  // interrupts off and enables them only between its polls (a stopwatch read,
  // say) would otherwise never let one in.
  const bool was_enabled = if_;
  if_ = true;
  if (!was_enabled && servicing_ == 0) DeliverInterrupts();
}

void Machine::Idle() {
  if (if_ && pic_->Pending() >= 0) {
    Service();
    return;
  }
  Ticks next = events_.NextTime();
  if (looked_) next = std::min(next, vga_->NextEdge(now_));
  looked_ = false;
  if (next == kNever || next <= now_)
    now_ += kBusCycleTicks;
  else
    now_ = next;
  Service();
}

void Machine::IdleUntil(Ticks until) {
  while (now_ < until) {
    if (if_ && pic_->Pending() >= 0) {
      Service();
      continue;
    }
    Ticks next = events_.NextTime();
    now_ = next <= now_ ? now_ + kBusCycleTicks : std::min(next, until);
    Service();
  }
}

void Machine::Spend(Ticks ticks) {
  looked_ = true;
  now_ += ticks;
  Service();
}

void Machine::Int(uint8_t n, Regs& regs) { CallAsInterrupt(vectors_[n], regs); }

void Machine::CallAsInterrupt(const InterruptHandler& handler, Regs& regs) {
  const bool saved = if_;
  if_ = false;
  // Copy: the handler may replace its own vector while it runs.
  InterruptHandler h = handler;
  h(regs);
  if_ = saved;
}

uint16_t Machine::PeekW(uint16_t seg, uint16_t off) {
  return static_cast<uint16_t>(PeekB(seg, off) | (PeekB(seg, static_cast<uint16_t>(off + 1)) << 8));
}

void Machine::PokeW(uint16_t seg, uint16_t off, uint16_t v) {
  PokeB(seg, off, static_cast<uint8_t>(v));
  PokeB(seg, static_cast<uint16_t>(off + 1), static_cast<uint8_t>(v >> 8));
}

}  // namespace pc
