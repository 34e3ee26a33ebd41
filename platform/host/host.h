// What the machine needs of its surroundings: somewhere to show the picture,
// a source of input, and an audio output.
//
// Two hosts exist: the window host (SDL2: a window, the keyboard, a game
// controller and the sound card; virtual time keeps pace with the sound card's
// clock, or with the wall clock when there is no sound)
// and the headless host (no window, no audio device; an input script timed by
// retrace count drives the run, and it writes captures and a state dump). The
// machine calls the host at every vertical retrace; the host feeds input back
// through the keyboard controller and the game port.
#pragma once

#include <cstdint>
#include <string>

#include "platform/event_queue.h"

namespace pc {

class Machine;

// The picture the VGA scanned out during the frame that just ended: one
// entry per displayed scan line, `width` pixels each, as 0x00RRGGBB.
struct Frame {
  int width = 0;
  int height = 0;       // displayed scan lines
  int line_repeat = 1;  // 2 when every row is scanned twice (double scan)
  const uint32_t* rgb = nullptr;
};

// Receives audio as virtual time passes; the window host plays it.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual int sample_rate() const = 0;
  // Interleaved stereo frames, in the order of virtual time.
  virtual void Write(const int16_t* stereo, size_t frames) = 0;
};

// Thrown by OnExit when an output of the run failed; the lines that say so
// are written already. The run ends with status 1.
struct OutputsFailed {};

class Host {
 public:
  virtual ~Host() = default;
  // Called once the machine exists, before the program starts.
  virtual void Attach(Machine& machine) = 0;
  // At the start of each vertical retrace: `count` retraces since the
  // program started (1 for the first), `frame` the picture just scanned.
  virtual void OnRetrace(uint64_t count, const Frame& frame) = 0;
  // Whether the VGA must render the frame that ends at retrace `count`. A
  // headless run renders only the frames it captures.
  virtual bool WantsFrame(uint64_t count) const = 0;
  // Audio output, or null.
  virtual AudioOut* audio() = 0;
  // The program ends with `exit_code` (-1 when the machine was switched off).
  virtual void OnExit(int exit_code) = 0;
  // The machine is about to go away: drop every timer and reference to it.
  virtual void Detach() {}
  // A child program is about to run / has ended (the parent stands still).
  virtual void BeforeChild() {}
  virtual void AfterChild() {}
};

}  // namespace pc
