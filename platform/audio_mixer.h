// Mixes the sound devices' output as virtual time passes and hands it to the
// host's audio output.
//
// A sound device (the FM chip, the Sound Blaster's DAC) registers as a
// source. The machine calls AdvanceTo at every retrace; the mixer works out
// how many output frames the elapsed virtual time is worth at the output's
// sample rate, asks every source to render that many, adds them with
// saturation and writes them to the host. The window host's audio callback
// pulls them from its buffer; since virtual time keeps pace with the wall
// clock, the buffer neither runs dry nor overflows for long.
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
  // covering the virtual time since the previous call.
  virtual void Render(int32_t* stereo, size_t frames, int sample_rate) = 0;
};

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
