// LEVEL2's sprite sets on its own data: they load from sprite2.dat where
// the program places them, and every frame draws and erases over the street.
#include <gtest/gtest.h>

#include "level2_program.h"
#include "level_sprites_check.h"

namespace sprites::test {
namespace {

TEST(Level2Sprites, LatchBlocksLoadAndEveryFrameDrawsOverTheStreet) {
  ExpectLevelSpritesLoadAndDraw(kLevel2Program, "level2", 46, 26);
}

}  // namespace
}  // namespace sprites::test
