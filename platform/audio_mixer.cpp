/*
 * Converts between output frames and PIT ticks, and mixes every registered source into the host's
 * audio output as virtual time moves on.
 */
#include "platform/audio_mixer.h"

#include <algorithm>

#include "platform/host/host.h"
#include "platform/machine.h"

namespace pc {

Ticks FrameTick(uint64_t frame, int sample_rate) {
  // The 128-bit product keeps frame times kPitHz from overflowing; the division rounds down.
  return static_cast<Ticks>((static_cast<unsigned __int128>(frame) * kPitHz) /
                            static_cast<uint64_t>(sample_rate));
}

uint64_t FrameAt(Ticks tick, int sample_rate) {
  const uint64_t rate = static_cast<uint64_t>(sample_rate);
  // Adding kPitHz - 1 before dividing rounds up, giving the first frame not before tick.
  return static_cast<uint64_t>((static_cast<unsigned __int128>(tick) * rate + kPitHz - 1) / kPitHz);
}

AudioMixer::AudioMixer(Machine& machine) : machine_(machine) {}

void AudioMixer::AddSource(AudioSource* source) { sources_.push_back(source); }

void AudioMixer::RemoveSource(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioMixer::AdvanceTo(Ticks now) {
  Host* host = machine_.host();
  AudioOut* out = host != nullptr ? host->audio() : nullptr;
  if (out == nullptr) {
    // Without an output, each source still drops what it kept up to now.
    for (AudioSource* s : sources_) s->Discard(now);
  }
  // An earlier or equal now renders nothing and leaves rendered_until_ where it was.
  if (out == nullptr || now <= rendered_until_) {
    rendered_until_ = std::max(rendered_until_, now);
    return;
  }
  // Output frames due by `now`, counted from the start so rounding never drifts.
  const uint64_t rate = static_cast<uint64_t>(out->sample_rate());
  // If now equals kPitHz at 44100 Hz, due is 44100; with 44000 frames done, 100 are rendered.
  uint64_t due = static_cast<uint64_t>((static_cast<unsigned __int128>(now) * rate) / kPitHz);
  rendered_until_ = now;
  if (due <= frames_done_) return;
  const size_t frames = static_cast<size_t>(due - frames_done_);
  const uint64_t first = frames_done_;
  frames_done_ = due;
  mix_.assign(frames * 2, 0);
  for (AudioSource* s : sources_) s->Render(mix_.data(), frames, out->sample_rate(), first);
  out_.resize(frames * 2);
  for (size_t i = 0; i < frames * 2; ++i) {
    // Sums beyond 16 bits saturate: 40000 becomes 32767.
    out_[i] = static_cast<int16_t>(std::clamp(mix_[i], int32_t{-32768}, int32_t{32767}));
  }
  out->Write(out_.data(), frames);
}

}  // namespace pc
