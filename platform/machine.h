// The virtual PC that every program of the game runs on.
//
// One thread, deterministic. The program is ordinary C++ code that talks to
// the machine the way a DOS program talks to a PC: through I/O ports, the
// 64 KB video memory window at A000h, interrupt vectors and the BIOS and DOS
// services. Virtual time counts PIT input clocks and advances only at poll
// points: every port access and every video-memory access costs one bus
// cycle (kBusCycleTicks), and busy-wait loops call Idle(), which jumps to the
// next device event. Due device events run and pending interrupts are
// delivered at those points only, so interrupt handlers run nested inside the
// program's own call stack exactly where a real processor would have taken
// them: between two instructions that touch the bus.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_queue.h"
#include "platform/io_device.h"
#include "platform/regs.h"
#include "platform/soundblaster.h"
#include "platform/xms.h"

namespace pc {

inline constexpr uint32_t kPitHz = 1193182;
// One ISA bus cycle: the virtual time of one port or video-memory access
// (one PIT clock, 0.838 microseconds).
inline constexpr Ticks kBusCycleTicks = 1;
// Physical memory: 1 MB conventional memory and 3 MB extended memory.
inline constexpr uint32_t kMemoryBytes = 4u << 20;

using InterruptHandler = std::function<void(Regs&)>;

class AudioMixer;
class Bios;
class Dma;
class Dos;
class GamePort;
class Host;
class Keyboard;
class MachineState;
class Opl2;
class Pic;
class Pit;
class Vga;

// Thrown at a poll point once the host has asked the machine to stop (the
// window was closed, an input script said "quit", the time limit ran out).
struct PowerOff {};

// Thrown by the DOS terminate service; the program's entry catches it.
struct ProgramExit {
  int code;
};

struct MachineOptions {
  // The machine-state file shared with the programs run before and after
  // this one. Empty: a private state in memory that starts fresh.
  std::string state_path;
  // Receives the frames and feeds the input. Not owned; may be null.
  Host* host = nullptr;
  // The command line after the program name, as the program was given it.
  std::vector<std::string> args;
  // argv[0], for the program's own name.
  std::string program_name;
  // BIOS time-of-day counter to start with (18.2 ticks a second since
  // midnight); -1 keeps the one in the machine-state file.
  int64_t clock_ticks = -1;
  // The Sound Blaster card (or none) and the extended memory driver (or none).
  SoundBlasterConfig sound_blaster;
  XmsConfig xms;
};

class Machine {
 public:
  explicit Machine(const MachineOptions& options);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // ---- time
  Ticks now() const {
    looked_ = true;
    return now_;
  }
  // Waits for the next thing that can happen: delivers a pending interrupt,
  // or jumps to the next device event. Every busy-wait loop calls it. A
  // program that has looked at the machine since its last Idle (a port or
  // video-memory access, the clock) also stops at the VGA's next beam edge,
  // where input status 1 may change; one that only waits for an interrupt
  // handler's flag jumps straight to the next event, for it could not tell
  // the difference.
  void Idle();
  // Idles until virtual time reaches `until` (interrupts are served).
  void IdleUntil(Ticks until);
  // Spends `ticks` of processor time that touches no bus (no poll point
  // inside; events and interrupts are served at the end).
  void Spend(Ticks ticks);

  // ---- I/O bus
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  // OUT DX,AX: the low byte to `port`, the high byte to `port` + 1.
  void OutW(uint16_t port, uint16_t value);
  void MapPorts(uint16_t first, uint16_t last, IoDevice* device);

  // ---- the video memory window A000:0000..FFFF
  uint8_t VideoRead(uint16_t offset);
  void VideoWrite(uint16_t offset, uint8_t value);

  // ---- processor
  bool interrupts_enabled() const { return if_; }
  void Cli() { if_ = false; }
  void Sti();
  const InterruptHandler& GetVector(uint8_t n) const { return vectors_[n]; }
  void SetVector(uint8_t n, InterruptHandler handler) { vectors_[n] = std::move(handler); }
  // INT n: the vector's routine runs with IF cleared; the flags come back.
  void Int(uint8_t n, Regs& regs);
  // PUSHF + CALL FAR: how a hooked handler chains to the one it replaced.
  void CallAsInterrupt(const InterruptHandler& handler, Regs& regs);

  // ---- memory (physical addresses; real-mode segment:offset helpers)
  uint8_t* Linear(uint32_t address) { return &memory_[address % kMemoryBytes]; }
  uint8_t PeekB(uint16_t seg, uint16_t off) { return *Linear(seg * 16u + off); }
  uint16_t PeekW(uint16_t seg, uint16_t off);
  void PokeB(uint16_t seg, uint16_t off, uint8_t v) { *Linear(seg * 16u + off) = v; }
  void PokeW(uint16_t seg, uint16_t off, uint16_t v);

  // ---- devices
  EventQueue& events() { return events_; }
  Pic& pic() { return *pic_; }
  Pit& pit() { return *pit_; }
  Vga& vga() { return *vga_; }
  Keyboard& keyboard() { return *keyboard_; }
  GamePort& gameport() { return *gameport_; }
  Bios& bios() { return *bios_; }
  Dos& dos() { return *dos_; }
  Dma& dma() { return *dma_; }
  Opl2& opl2() { return *opl2_; }
  // Null when the machine has no card / no extended memory driver.
  SoundBlaster* sound_blaster() { return sound_blaster_.get(); }
  Xms* xms() { return xms_.get(); }
  MachineState& state() { return *state_; }
  AudioMixer& audio() { return *audio_; }
  Host* host() { return host_; }
  const MachineOptions& options() const { return options_; }

  // ---- the display's frame rhythm
  // Vertical retraces since the program started.
  uint64_t retrace_count() const { return retrace_count_; }
  // The VGA calls this at the start of each vertical retrace with the
  // picture it just scanned out: the sound is mixed up to now and the host
  // shows the picture and feeds input.
  void OnRetrace(const struct Frame& frame);
  // Whether the frame that ends at the next retrace must be rendered.
  bool NextFrameWanted() const;

  // The host asks the machine to stop; PowerOff is thrown at the next poll
  // point outside a device event.
  void RequestPowerOff() { power_off_requested_ = true; }
  bool power_off_requested() const { return power_off_requested_; }

 private:
  void Service();
  void DeliverInterrupts();

  MachineOptions options_;
  Host* host_;
  Ticks now_ = 0;
  // Whether the program looked at the machine since its last Idle.
  mutable bool looked_ = true;
  bool if_ = true;
  bool power_off_requested_ = false;
  int servicing_ = 0;
  uint64_t retrace_count_ = 0;
  EventQueue events_;
  std::vector<uint8_t> memory_;
  std::array<InterruptHandler, 256> vectors_;
  std::array<IoDevice*, 1024> ports_{};
  std::unique_ptr<MachineState> state_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<Pic> pic_;
  std::unique_ptr<Pit> pit_;
  std::unique_ptr<Vga> vga_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<GamePort> gameport_;
  std::unique_ptr<Bios> bios_;
  std::unique_ptr<Dos> dos_;
  std::unique_ptr<Dma> dma_;
  std::unique_ptr<Opl2> opl2_;
  std::unique_ptr<SoundBlaster> sound_blaster_;
  std::unique_ptr<Xms> xms_;
};

// The machine the running program lives on.
Machine& M();

}  // namespace pc
