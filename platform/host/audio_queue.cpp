#include "platform/host/audio_queue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc {

namespace {

// The cushion beyond the period the card takes at a time: room for the time
// the machine takes to compute a frame and for the jitter of the callbacks.
constexpr double kMarginSeconds = 0.025;
// Beyond the cushion the queue has room for a retrace's sound and for what
// the machine writes while the card stalls for a while.
constexpr double kRoomSeconds = 0.25;
// The loop follows a change of the card's rate within a second or so and
// smooths the jitter of single callbacks.
constexpr double kLoopHz = 1.0;
// A card that strays more periods than this from the estimate (it stalled)
// has its clock found anew, at the rate found so far.
constexpr double kLostPeriods = 2;
// The estimated rate stays this close to the nominal rate.
constexpr double kMaxRateError = 0.2;

}  // namespace

AudioQueue::AudioQueue(int rate, size_t period)
    : rate_(rate),
      period_(period),
      cushion_(period + static_cast<size_t>(rate * kMarginSeconds)),
      capacity_(cushion_ + static_cast<size_t>(rate * kRoomSeconds)),
      card_rate_(rate) {
  // A second-order loop updated once per period, damped at 0.7.
  const double w = 2 * std::numbers::pi * kLoopHz * static_cast<double>(period) / rate;
  phase_gain_ = std::numbers::sqrt2 * w;
  rate_gain_ = w * w;
  ring_.resize(capacity_ * 2);
}

void AudioQueue::Write(const int16_t* stereo, size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < frames; ++i) {
    if (count_ == capacity_) {
      head_ = (head_ + 1) % capacity_;
      --count_;
    }
    const size_t at = (head_ + count_) % capacity_;
    ring_[at * 2] = stereo[i * 2];
    ring_[at * 2 + 1] = stereo[i * 2 + 1];
    ++count_;
  }
}

bool AudioQueue::Primed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_ >= cushion_;
}

// Frames queued and not yet heard: those waiting here, and what is left of
// the periods the card has taken, by its clock.
double AudioQueue::Latency(double now) const {
  const double playing =
      anchored_ ? anchor_frames_ + (now - anchor_time_) * card_rate_ : card_frames_;
  return static_cast<double>(count_) + static_cast<double>(card_frames_) - playing;
}

double AudioQueue::ResumeAt(double now) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const double excess = Latency(now) - static_cast<double>(cushion_);
  if (excess <= 0) return now;
  return now + excess / (anchored_ ? card_rate_ : rate_);
}

void AudioQueue::Restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  anchored_ = false;
  priming_ = true;
}

// The card asks for a period when it starts to play the one before: the
// frames it has taken so far are then playing. The loop compares that with
// its estimate and corrects phase and rate by a little.
void AudioQueue::FollowCard(double now, size_t frames) {
  const double taken = static_cast<double>(card_frames_);
  card_frames_ += frames;
  if (anchored_) {
    const double estimate = anchor_frames_ + (now - anchor_time_) * card_rate_;
    const double error = taken - estimate;
    if (std::abs(error) <= kLostPeriods * static_cast<double>(period_)) {
      anchor_time_ = now;
      anchor_frames_ = estimate + phase_gain_ * error;
      card_rate_ += rate_gain_ * error * rate_ / static_cast<double>(period_);
      card_rate_ = std::clamp(card_rate_, rate_ * (1 - kMaxRateError), rate_ * (1 + kMaxRateError));
      return;
    }
  }
  anchored_ = true;
  anchor_time_ = now;
  anchor_frames_ = taken;
}

void AudioQueue::Pull(int16_t* stereo, size_t frames, double now) {
  std::lock_guard<std::mutex> lock(mutex_);
  FollowCard(now, frames);
  size_t n = 0;
  if (priming_ && count_ >= cushion_) priming_ = false;
  if (!priming_) {
    n = std::min(frames, count_);
    for (size_t i = 0; i < n; ++i) {
      stereo[i * 2] = ring_[head_ * 2];
      stereo[i * 2 + 1] = ring_[head_ * 2 + 1];
      head_ = (head_ + 1) % capacity_;
    }
    count_ -= n;
    // Ran dry: silence until a cushion is queued again.
    if (n < frames) priming_ = true;
  }
  std::fill(stereo + n * 2, stereo + frames * 2, int16_t{0});
}

}  // namespace pc
