#include "platform/host/audio_queue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc {

namespace {

// The cushion at the start, beyond the period the card takes at a time: room
// for the time the machine takes to compute a frame and for the jitter of
// the callbacks.
constexpr double kMarginSeconds = 0.025;
// The most the cushion grows to after stalls: with a retrace's sound on top,
// the sound stays less than 90 ms behind the picture.
constexpr double kCeilingSeconds = 0.07;
// Beyond the largest cushion the queue has room for a retrace's sound, for
// sound queued ahead of a stall the machine knows of (up to a second), and
// for what the machine writes while the card stalls for a while.
constexpr double kRoomSeconds = 1.25;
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
      ceiling_(std::max(period + static_cast<size_t>(rate * kMarginSeconds),
                        static_cast<size_t>(rate * kCeilingSeconds))),
      cushion_(period + static_cast<size_t>(rate * kMarginSeconds)),
      capacity_(ceiling_ + static_cast<size_t>(rate * kRoomSeconds)),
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

size_t AudioQueue::cushion() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cushion_;
}

// Frames queued and not yet heard: those waiting here, and what is left of
// the periods the card has taken, by its clock.
double AudioQueue::Latency(double now) const {
  const double playing =
      anchored_ ? anchor_frames_ + (now - anchor_time_) * card_rate_ : card_frames_;
  return static_cast<double>(count_) + static_cast<double>(card_frames_) - playing;
}

double AudioQueue::CardRate() const { return anchored_ ? card_rate_ : rate_; }

double AudioQueue::ResumeAt(double now) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const double excess = Latency(now) - static_cast<double>(cushion_);
  if (excess <= 0) return now;
  return now + excess / CardRate();
}

// Every period the card asks for within the stall must find a whole period
// queued: the last of them comes at most `seconds` after `now`. A stall
// longer than the queue holds is covered as far as it goes.
bool AudioQueue::Covers(double now, double seconds) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const double wanted = static_cast<double>(period_) + seconds * CardRate();
  return Latency(now) >= std::min(wanted, static_cast<double>(capacity_ - ceiling_));
}

void AudioQueue::Restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  anchored_ = false;
  state_ = State::kPriming;
}

void AudioQueue::Grow(size_t frames) { cushion_ = std::min(cushion_ + frames, ceiling_); }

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
  if ((state_ == State::kPriming && count_ >= cushion_) ||
      (state_ == State::kDry && count_ >= frames))
    state_ = State::kPlaying;
  size_t n = 0;
  if (state_ == State::kPlaying) {
    n = std::min(frames, count_);
    for (size_t i = 0; i < n; ++i) {
      stereo[i * 2] = ring_[head_ * 2];
      stereo[i * 2 + 1] = ring_[head_ * 2 + 1];
      head_ = (head_ + 1) % capacity_;
    }
    count_ -= n;
    if (n < frames) {
      // Ran dry: the machine stalled longer than the cushion covers.
      state_ = State::kDry;
      Grow(period_);
    }
  }
  // The silence heard after running dry is what the cushion lacked.
  if (state_ == State::kDry) Grow(frames - n);
  std::fill(stereo + n * 2, stereo + frames * 2, int16_t{0});
}

}  // namespace pc
