// The actor engine driven by hand, as the frame loop drives it but without
// a beam to wait for: a view that stands still and one pass per frame.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/actors/actor_table.h"
#include "engine/actors/visible_list.h"
#include "engine/core/frame_timer.h"
#include "engine/map/ring_scroll.h"

namespace qbt::test {

// A standing view whose right edge is at world x `right` (at least the
// street's first screen).
inline void StandingViewAt(int right) {
  right = std::max(right, 319);
  ViewRightX = static_cast<int16_t>(right);
  RingOffset = PrevRingOffset = static_cast<int16_t>((right - 319) % 324);
}

// One frame-loop pass of the actor engine: the visible list built, every
// visible actor drawn, every actor moved.
inline void ActorPass() {
  BuildVisibleList();
  FrameFlag = 1;
  for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
  MoveActors();
}

}  // namespace qbt::test
