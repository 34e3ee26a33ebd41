/*
 * Timers register with the queue for their whole life and each holds its own due tick. The queue
 * caches the earliest of those ticks in next_, and every arm, disarm and removal keeps that cache
 * current.
 */
#include "platform/event_queue.h"

#include <algorithm>

namespace pc {

Timer::Timer(EventQueue& queue, std::function<void(Ticks)> fire)
    : queue_(queue), fire_(std::move(fire)) {
  queue_.Add(this);
}

Timer::~Timer() { queue_.Remove(this); }

void Timer::ArmAt(Ticks when) {
  when_ = when;
  // A tick earlier than the cached minimum becomes the new minimum directly. Otherwise this timer
  // may have been the minimum and has moved later, so the queue rescans.
  if (when < queue_.next_)
    queue_.next_ = when;
  else
    queue_.Recompute();
}

void Timer::Disarm() {
  bool was_next = when_ == queue_.next_;
  when_ = kNever;
  if (was_next) queue_.Recompute();
}

void EventQueue::Add(Timer* t) { timers_.push_back(t); }

void EventQueue::Remove(Timer* t) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
  Recompute();
}

void EventQueue::Recompute() {
  Ticks n = kNever;
  for (const Timer* t : timers_) n = std::min(n, t->when_);
  next_ = n;
}

void EventQueue::RunDue(Ticks now) {
  while (next_ <= now) {
    Timer* due = nullptr;
    for (Timer* t : timers_) {
      if (t->when_ == next_) {
        due = t;
        break;
      }
    }
    if (due == nullptr) {  // cannot happen; keeps the loop finite
      Recompute();
      continue;
    }
    Ticks when = due->when_;
    // The timer is cleared and the queue rescanned before the timer fires. This lets the callback
    // re-arm the timer, and the loop then catches any timer armed at or before now.
    due->when_ = kNever;
    Recompute();
    due->fire_(when);
  }
}

}  // namespace pc
