// The part of the machine that outlives a program: video memory (all four
// planes), the VGA's registers and DAC, and the BIOS clock.
//
// On the real machine these simply stay as the last program left them, which
// is how the game's programs pass the hand-over bytes in video memory. Here
// each program is a process of its own, so this state lives in a
// memory-mapped file that every program of a run maps in turn. A program
// that finds no file (or one of another layout, or a damaged one) creates it
// in the state in which a level program leaves the machine: mode 13h
// unchained, write mode 0, 480-line timing, video memory 0 and the BIOS
// default palette.
//
// The file is input like any other: an existing file is used only when it
// starts with the machine-state magic, so a mistyped QBT_STATE never
// overwrites a level file, and a new one is created exclusively, never
// through a symbolic link. Every block of the file is reserved before it is
// mapped, so a full disk is an error with a message, not a fault in the
// middle of a run; a file this program created and could not use is removed.
// Another program that cuts the file short while this one runs ends it with
// one line naming the file (stop_signals.h): a cut of whole pages at the next
// touch of the pages it took, any cut at the latest at the next vertical
// retrace or when the program ends, before its last writes (the hand-over
// bytes at the file's end) could be lost unnoticed. The empty file such a cut
// leaves is refused with a line that says to delete it.
//
// Another program may also change any byte of the mapping while this one
// runs; the file is checked (Valid) only when it is mapped and after a child
// program ran, so every device bounds the indices and counters it takes from
// it where it uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

struct VgaRegisters {
  uint8_t misc_output;
  uint8_t feature_control;
  uint8_t seq_index;
  uint8_t gc_index;
  uint8_t crtc_index;
  uint8_t attr_index;      // includes the palette-address-source bit 5
  uint8_t attr_flip_flop;  // 0: the next write to 3C0h is an index
  uint8_t pel_mask;
  uint8_t dac_write_index;
  uint8_t dac_read_index;
  uint8_t dac_component;  // 0..2 within the current entry
  uint8_t dac_state;      // 0: last set was a write index, 3: a read index
  uint8_t seq[8];
  uint8_t gc[16];
  uint8_t crtc[32];
  uint8_t attr[32];
  uint8_t latch[4];
  uint8_t dac[256][3];  // six-bit red, green, blue
  uint8_t bios_mode;    // the video mode the BIOS last set (INT 10h AH=0Fh)
  uint8_t reserved[63];
};

struct SharedState {
  char magic[8];         // "QBTVPC\0\1"
  uint32_t layout_size;  // sizeof(SharedState)
  uint32_t bios_ticks;   // BIOS time-of-day counter (0040:006C)
  uint8_t bios_midnight;
  uint8_t powered_off;  // the machine was switched off mid-run: boot afresh
  uint8_t reserved[46];
  VgaRegisters vga;
  uint8_t planes[4][65536];
};

class MachineState {
 public:
  // Maps `path` (created when missing, re-created when of another layout or
  // damaged). An empty path gives a private state in memory. Throws, naming
  // the file and leaving it as it was, when `path` is something else or the
  // disk has no room for it.
  explicit MachineState(const std::string& path);
  ~MachineState();
  MachineState(const MachineState&) = delete;
  MachineState& operator=(const MachineState&) = delete;

  SharedState& shared() { return *state_; }
  // True when this program found no usable state and made a fresh one.
  bool fresh() const { return fresh_; }
  const std::string& path() const { return path_; }

  // Puts the state into its start state (see above).
  void Reset();

  // For after another program ran on the file: false when it left the file
  // cut short, of another layout or with a register index or counter out of
  // range; the file then holds a fresh state (the VGA's start state still
  // has to be set). Throws, naming the file, when the disk has no room to
  // make a shortened file whole again.
  bool Recheck();

  // Ends the program as a cut of the mapping does (stop_signals.h) when the
  // file has become shorter than the state. A cut inside the last page
  // faults nowhere: what is written past the file's new end is simply lost.
  // One fstat; nothing for a private state.
  void EndIfCut() const;

  // Whether `s` has this layout and every index, mode and counter the
  // machine reads from it in range.
  static bool Valid(const SharedState& s);

 private:
  std::string path_;
  SharedState* state_ = nullptr;
  int fd_ = -1;
  bool fresh_ = false;
};

}  // namespace pc
