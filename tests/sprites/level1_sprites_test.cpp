// LEVEL1's sprite sets on its own data: they load from sprite1.dat where
// the program places them, and every frame draws and erases over the street.
#include <gtest/gtest.h>

#include "level1_program.h"
#include "level_sprites_check.h"

namespace sprites::test {
namespace {

TEST(Level1Sprites, LatchBlocksLoadAndEveryFrameDrawsOverTheStreet) {
  ExpectLevelSpritesLoadAndDraw(kLevel1Program, "level1", 52, 32);
}

}  // namespace
}  // namespace sprites::test
