/*
 * Moved and Left record the pointer's state; Visible compares the last move's time with the
 * caller's now.
 */
#include "platform/host/pointer_policy.h"

namespace pc {

void PointerPolicy::Moved(double now) {
  over_ = true;
  moved_at_ = now;
}

void PointerPolicy::Left() { over_ = false; }

bool PointerPolicy::Visible(double now) const {
  if (fullscreen_) return false;
  return !over_ || now - moved_at_ < kPointerHideSeconds;
}

}  // namespace pc
