// How each kind of actor of a level rests in its street: what stands, sits
// on a ledge or on a post, comes to rest after its falls, hangs or crawls on
// a wall. Kinds not listed fly, fall, roll through the air or are pickups,
// and may float.
#pragma once

#include <span>

#include "tests/streets/street_survey.h"

namespace street_test {

std::span<const KindFooting> FootingsOf(int level);

}  // namespace street_test
