// The sound on its way from the machine to an audio device, and the device's
// clock, which paces the machine.
//
// The machine writes sound at every retrace; the device's callback takes it
// a period at a time on the device's own thread. A sound card runs on its own
// crystal, a little fast or slow against the wall clock, so the machine
// follows the card rather than the wall clock: after each retrace it waits
// until the sound queued for the card (including the period the card is
// playing) is down to a short cushion. The card is started only once that
// cushion is queued, so it never starts on an empty queue. Its callbacks come
// with jitter; a delay-locked loop turns them into a steady clock, so the
// machine's frames, and with them the picture, come at an even pace.
//
// When the machine falls behind (a stall on the computer) and the queue
// runs dry, the card plays what is left and then silence, until a whole
// period is queued again: the machine, running again, fills the queue in a
// few milliseconds, so the card goes on at its next period, with one gap
// instead of a stutter and no longer than the stall made it. The cushion then
// grows by the silence heard and one period more (where a stall begins
// between two periods is chance), up to a ceiling of 70 ms, so a stall as long
// as that one is covered from then on: it is heard once. It does not shrink
// again: a computer that stalled once will stall again, and 70 ms of delay is
// not felt. A stall the ceiling cannot cover is still one gap each time.
//
// When the card stalls, the machine runs on by the card's clock as
// estimated, and once the card is back it waits until the card has played
// the queue down to the cushion; only a card that stalls for more than a
// second loses the oldest sound.
//
// Times are seconds on one steady clock, given by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/host/host.h"

namespace pc {

class AudioQueue : public AudioOut {
 public:
  // `rate`: the card's frames per second; `period`: the frames its callback
  // takes at a time.
  AudioQueue(int rate, size_t period);

  // The machine's side.
  int sample_rate() const override { return rate_; }
  void Write(const int16_t* stereo, size_t frames) override;
  // The cushion is queued: the card may start.
  bool Primed() const;
  // The time from which the machine may run on, having written its sound up
  // to now: `now` itself while the sound queued is at or below the cushion.
  double ResumeAt(double now) const;
  // Whether the sound queued plays on without a gap while the machine stands
  // still for `seconds` from `now` (for a stall it knows of ahead, which the
  // queue has room for up to a second).
  bool Covers(double now, double seconds) const;
  // The card was stopped (while a child program runs); its clock is found
  // anew when it starts again.
  void Restart();

  // The card's side: fills `frames` stereo frames, asked for at time `now`.
  void Pull(int16_t* stereo, size_t frames, double now);

  // Frames: the cushion now, and the most it grows to.
  size_t cushion() const;
  size_t ceiling() const { return ceiling_; }

 private:
  void FollowCard(double now, size_t frames);
  double Latency(double now) const;
  double CardRate() const;
  void Grow(size_t frames);

  const int rate_;
  const size_t period_;
  const size_t ceiling_;
  double phase_gain_;  // of the delay-locked loop
  double rate_gain_;

  mutable std::mutex mutex_;
  size_t cushion_;             // frames
  std::vector<int16_t> ring_;  // stereo frames
  size_t capacity_;            // frames
  size_t head_ = 0;            // oldest frame
  size_t count_ = 0;           // frames queued
  // Silence until the cushion is queued (at the start), or, having run dry,
  // until a period is.
  enum class State { kPriming, kPlaying, kDry } state_ = State::kPriming;

  // The card's clock: frames it has taken, and the loop's estimate of the
  // frame it plays at `anchor_time_` and of its rate.
  uint64_t card_frames_ = 0;
  bool anchored_ = false;
  double anchor_time_ = 0;
  double anchor_frames_ = 0;
  double card_rate_;
};

}  // namespace pc
