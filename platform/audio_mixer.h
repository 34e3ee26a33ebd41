// Mixes the sound devices' output as virtual time passes and hands it to the
// host's audio output.
//
// A sound device (the FM chip, the Sound Blaster's DAC) registers as a
// source. The machine calls AdvanceTo at every retrace; the mixer works out
// how many output frames the elapsed virtual time is worth at the output's
// sample rate, asks every source to render that many, adds them with
// saturation and writes them to the host. The window host's audio callback
// pulls them from its queue; since the window host paces virtual time by the
// sound card's own clock (platform/host/audio_queue.h), the queue neither
// runs dry nor overflows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/event_queue.h"

namespace pc {

class Machine;

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds `frames` stereo frames at `sample_rate` into `stereo` (interleaved),
  // covering the virtual time since the previous call. Output frame k (counted
  // from the mixer's start, `first_frame` is the first of this call) sounds at
  // virtual time FrameTick(k, sample_rate).
  virtual void Render(int32_t* stereo, size_t frames, int sample_rate, uint64_t first_frame) = 0;
  // Without an audio output nothing is rendered; the source drops what it
  // kept for rendering up to virtual time `now`.
  virtual void Discard(Ticks now) = 0;
};

// The virtual time of output frame `frame` at `sample_rate`.
Ticks FrameTick(uint64_t frame, int sample_rate);
// The first output frame at or after virtual time `tick`.
uint64_t FrameAt(Ticks tick, int sample_rate);

class AudioMixer {
 public:
  explicit AudioMixer(Machine& machine);
  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);
  // Renders everything up to virtual time `now` into the host's output.
  void AdvanceTo(Ticks now);

 private:
  Machine& machine_;
  std::vector<AudioSource*> sources_;
  Ticks rendered_until_ = 0;
  uint64_t frames_done_ = 0;  // output frames since the mixer started
  std::vector<int32_t> mix_;
  std::vector<int16_t> out_;
};

}  // namespace pc
