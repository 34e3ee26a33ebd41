// The machine's one event queue.
//
// Virtual time is a count of PIT input clocks (1,193,182 per second). Every
// device keeps its own timers (a PIT terminal count, the next scan line, the
// next keyboard byte, ...) and arms them here with the absolute tick at which
// they fire. The machine runs the due ones in time order at every poll point;
// timers due at the same tick fire in the order they were created, so a run
// repeats exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace pc {

using Ticks = uint64_t;
inline constexpr Ticks kNever = std::numeric_limits<Ticks>::max();

class EventQueue;

class Timer {
 public:
  // `fire` receives the tick the timer was armed for (the machine's clock may
  // already be a little past it when a poll point runs the timer).
  Timer(EventQueue& queue, std::function<void(Ticks)> fire);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  void ArmAt(Ticks when);
  void Disarm();
  bool armed() const { return when_ != kNever; }
  Ticks when() const { return when_; }

 private:
  friend class EventQueue;
  EventQueue& queue_;
  std::function<void(Ticks)> fire_;
  Ticks when_ = kNever;
};

class EventQueue {
 public:
  // Earliest armed timer, or kNever.
  Ticks NextTime() const { return next_; }
  // Fires every timer due at or before `now`, earliest first. A timer may
  // re-arm itself or others while firing.
  void RunDue(Ticks now);

 private:
  friend class Timer;
  void Add(Timer* t);
  void Remove(Timer* t);
  void Recompute();

  std::vector<Timer*> timers_;  // in creation order: the tie-break
  Ticks next_ = kNever;
};

}  // namespace pc
