// A level program's sprite sets on its own data (built once for each level,
// QBT_LEVEL): they load from its sprite data file where the program places
// them, and every frame draws and erases over the street.
#include <gtest/gtest.h>

#include <string>

#include QBT_PROGRAM_HEADER
#include "tests/sprites/level_sprites_check.h"

namespace sprites::test {
namespace {

// Each program's number of sets and the hero set's id among them.
struct Program {
  int level;
  int sets;
  int heroSetId;
};
constexpr Program kPrograms[] = {{1, 52, 32}, {2, 46, 26}, {6, 42, 21}, {8, 43, 22}};

TEST(QBT_SPRITES_SUITE, LatchBlocksLoadAndEveryFrameDrawsOverTheStreet) {
  for (const Program& p : kPrograms) {
    if (p.level != QBT_LEVEL) continue;
    ExpectLevelSpritesLoadAndDraw(QBT_LEVEL_PROGRAM, "level" + std::to_string(p.level), p.sets,
                                  p.heroSetId);
    return;
  }
  FAIL() << "no expected sets for level " << QBT_LEVEL;
}

}  // namespace
}  // namespace sprites::test
