// The VGA: four 64 KB planes, sequencer, graphics controller, CRTC,
// attribute controller and DAC, with a scan-out that renders each displayed
// line from video memory when the beam reaches it.
//
// Every register, the flip-flops, the DAC and its indices, the latches and
// the planes live in the shared machine state, so that the next program finds
// them as this one left them. Only the beam (where it is, when the next line
// starts) and the rendered pictures belong to the process. Another program
// may change any byte of the shared state while this one runs, so every
// index and counter taken from it is read once and bounded where it is
// used: a stray byte there gives a wrong picture, never an access outside
// the register, the DAC or the planes.
//
// The beam runs on the timing that the registers give (dot clock, character
// width, horizontal and vertical totals, display ends, retrace). Its edges
// (every line start and every horizontal display end) are worked out when
// someone can see them rather than raised as events: before every access to
// the VGA's ports and video memory the beam catches up with the clock,
// rendering the lines it passes, so each line still shows video memory and
// registers as they were when the beam reached it. Only two kinds of edge
// are device events: the start of the vertical retrace (the host gets the
// picture) and, after a timing register was written, the next line start, at
// which the new timing takes effect. Machine::Idle asks for the next edge so
// that a program polling input status 1 (3DAh) never misses a change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/event_queue.h"
#include "platform/host/host.h"
#include "platform/io_device.h"
#include "platform/machine_state.h"
#include "platform/regs.h"

namespace pc {

class Machine;

// The display timing that a set of registers gives.
struct VgaTiming {
  uint32_t dot_hz = 0;    // dot clock: 25.175 or 28.322 MHz
  int dots_per_char = 8;  // 8 or 9
  int total_chars = 0;    // characters per line, display and blanking
  int display_chars = 0;  // characters shown per line
  int lines = 0;          // scan lines per frame
  int display_lines = 0;  // scan lines shown
  int retrace_start = 0;  // first line of the vertical retrace
  int retrace_end = 0;    // first line after it
  int blank_start = 0;    // first line of the vertical blanking
  int blank_end = 0;      // first line after it (may lie past `lines`)

  uint32_t line_dots() const { return static_cast<uint32_t>(total_chars * dots_per_char); }
  uint32_t display_dots() const { return static_cast<uint32_t>(display_chars * dots_per_char); }
  uint64_t frame_dots() const { return uint64_t{line_dots()} * static_cast<uint32_t>(lines); }
  int retrace_lines() const { return retrace_end - retrace_start; }
  // Length of one frame in PIT ticks (not a whole number).
  double FrameTicks() const;

  bool operator==(const VgaTiming&) const = default;
};

class Vga : public IoDevice {
 public:
  Vga(Machine& machine, SharedState& state);
  ~Vga() override;

  // Registers, DAC and memory of a machine-state file made afresh: mode 13h
  // unchained, write mode 0, 480-line timing, memory 0, default palette.
  void SetStartState();

  // The video BIOS (INT 10h).
  void Int10(Regs& regs);

  // The CPU's view of the A000h window.
  uint8_t Read(uint16_t offset);
  void Write(uint16_t offset, uint8_t value);

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // Rereads everything this process derives from the shared state (decoded
  // modes, colours, timing): for when another program ran in between.
  void ReloadState();

  // Brings the beam up to `now`: every edge up to then takes effect and the
  // lines begun by then are rendered. Cheap when the beam is up to date.
  void CatchUp(Ticks now) {
    if (next_edge_ <= now) CatchUpFrom(now);
  }
  // The tick of the beam's next edge after `now` (a line start or display end).
  Ticks NextEdge(Ticks now) {
    CatchUp(now);
    return next_edge_;
  }

  // ---- for hosts and tests
  // The last complete picture: black until the first rendered frame ends;
  // frames that nobody wanted are not rendered and leave it as it was.
  const Frame& frame() const { return frame_; }
  // The scan line the beam is on now (0 = first displayed line).
  int scan_line();
  bool in_retrace();
  const VgaTiming& timing() const { return timing_; }
  int lines_per_frame() const { return timing_.lines; }
  int displayed_lines() const { return timing_.display_lines; }
  int retrace_lines() const { return timing_.retrace_lines(); }

  // The timing that `regs` give.
  static VgaTiming DecodeTiming(const VgaRegisters& regs);

 private:
  enum class CpuMap : uint8_t { kPlanar, kChain4, kOddEven };

  // ports and memory (vga.cpp)
  uint8_t InputStatus1();
  void WriteAttribute(uint8_t value);
  void WriteCrtc(uint8_t value);
  void WriteDacData(uint8_t value);
  uint8_t ReadDacData();
  // On from `component` of the entry at `index` (the write or read index):
  // the next component, or the first of the next entry.
  void StepDac(uint8_t component, uint8_t& index);
  void DecodeModes();
  void UpdateColour(int entry);
  void WarnUnusualWrite();
  void WarnUnusualRead();

  // beam and picture (vga_scanout.cpp)
  // A count of dots times kPitHz, divided by the dot clock: whole PIT ticks
  // and the remainder. The beam adds these from edge to edge, exactly and
  // without a division per edge.
  struct DotTicks {
    uint64_t whole = 0;
    uint64_t rest = 0;
  };
  DotTicks SplitDots(uint64_t dots) const;
  DotTicks AddDots(DotTicks a, DotTicks b) const {
    a.whole += b.whole;
    a.rest += b.rest;
    if (a.rest >= timing_.dot_hz) {
      a.rest -= timing_.dot_hz;
      ++a.whole;
    }
    return a;
  }
  // The tick at which the dot begins, or the first tick after it.
  Ticks TickOf(DotTicks d) const { return base_tick_ + d.whole + (d.rest != 0 ? 1 : 0); }
  void SetTiming(const VgaTiming& timing);
  void CatchUpFrom(Ticks now);
  void Step();
  void ArmTimer();
  void MarkTimingDirty();
  void OnTimer(Ticks when);
  void BeginLine(Ticks when);
  void PrepareFrame();
  void BeginFrame();
  void BeginRetrace();
  void RenderLine(int line);
  void AdvanceRow(int line);

  // video BIOS (video_bios.cpp)
  void SetMode(uint8_t mode, bool clear_memory);
  void LoadDefaultPalette(uint8_t mode);

  Machine& machine_;
  SharedState& state_;
  VgaRegisters& regs_;

  // Decoded from the registers for the memory hot path.
  CpuMap cpu_map_ = CpuMap::kPlanar;
  uint8_t map_mask_ = 0x0F;
  bool write_mode1_ = false;
  bool unusual_write_ = false;
  bool unusual_read_ = false;
  bool warned_write_ = false;
  bool warned_read_ = false;
  // DAC entries as 0x00RRGGBB.
  uint32_t colours_[256] = {};

  // The beam: dots are counted from base_tick_. The timer fires at
  // the edges that others must see on time (the retrace start, the line
  // start that applies new timing); the beam never steps past its tick.
  std::unique_ptr<Timer> timer_;
  VgaTiming timing_;
  bool timing_dirty_ = false;  // set only by MarkTimingDirty, which arms the timer
  Ticks base_tick_ = 0;
  DotTicks line_step_;           // one line
  DotTicks display_step_;        // a line's displayed part
  DotTicks next_line_at_;        // start of the next line
  Ticks next_edge_ = 0;          // tick of the next edge not yet taken
  bool at_display_end_ = false;  // the next edge: display end (else line start)
  bool stepping_ = false;        // an edge is being taken: no catching up inside it
  int line_ = -1;                // -1 until the first line starts
  bool outside_display_ = true;
  bool in_retrace_ = false;

  // The frame being scanned.
  bool rendering_ = false;
  int frame_width_ = 0;
  int frame_height_ = 0;
  int frame_repeat_ = 1;
  uint16_t latched_start_ = 0;
  int latched_pan_ = 0;
  uint32_t row_address_ = 0;
  int row_scan_ = 0;
  bool second_scan_ = false;  // the repeat of a double-scanned line
  bool below_split_ = false;
  // The last rendered line, so that a line scanned again from the same
  // memory is copied instead of rendered: its number, address counter and
  // panning, the plane addresses it read (copy_span_ of them from
  // copy_first_; 65536: all), and whether anything it shows was written since.
  int copy_line_ = -2;
  uint32_t copy_row_ = 0;
  int copy_pan_ = 0;
  uint16_t copy_first_ = 0;
  uint32_t copy_span_ = 0;
  bool copy_stale_ = true;
  std::vector<uint32_t> pictures_[2];
  int back_ = 0;  // the picture being scanned into
  Frame frame_;
};

}  // namespace pc
