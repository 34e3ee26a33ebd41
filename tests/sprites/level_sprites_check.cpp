/*
 * Checks a level program's sprite sets from start to finish against the sheets they are built
 * from. ExpectLevelSpritesLoadAndDraw links the program's game files into a scratch directory and
 * runs its module initialisations. It then replays the start-up loading steps in their order, so
 * the latch store begins right after the level's tile groups. Next it compares every frame's latch
 * block in the four VGA planes with that frame as CompileSets builds it from its PNG sheet and
 * manifest. Last, it scrolls the street and draws and erases each frame at four pixel phases
 * through ExpectDrawAndErase. Compiled sets are matched to SpriteSetTable by position (set id s
 * against sets[s - 1]), so the listing's order must be the registration order.
 */
#include "level_sprites_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "draw_check.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/main/level_main.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "engine/map/ring_scroll.h"
#include "engine/sprites/latch_store.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/machine.h"
#include "tests/support/scratch_directory.h"
#include "tools/common/png_image.h"
#include "tools/spritegen/set_listing.h"
#include "tools/spritegen/sprite_manifest.h"
#include "tools/spritegen/sprite_set.h"

namespace sprites::test {
namespace {

// The program's sets in registration order, compiled from their sheets as the
// build compiles them.
std::vector<spritegen::CompiledSet> CompileSets(const std::string& program) {
  // The body uses EXPECT_ rather than ASSERT_ because it returns a value. A failed read still
  // pushes a set compiled from whatever was read, and the caller's size assertion catches a short
  // listing.
  std::vector<spritegen::CompiledSet> sets;
  std::vector<std::string> names;
  std::string listingError;
  // The listing gives the set names in order: entry i of the result belongs to set id i + 1.
  EXPECT_TRUE(spritegen::ReadSetListing(std::string(QBT_PROGRAM_DIR) + "/" + program + ".sets",
                                        names, listingError))
      << listingError;
  // Each set has a manifest (.txt) and a sheet (.png) of the same name in QBT_SPRITE_DIR, and the
  // manifest is read the way `program` links it.
  for (const std::string& name : names) {
    const std::string dir = QBT_SPRITE_DIR;
    spritegen::SpriteManifest manifest;
    tools::IndexedImage sheet;
    std::vector<spritegen::FrameImage> images;
    std::string error;
    EXPECT_TRUE(spritegen::ReadManifest(dir + "/" + name + ".txt", program, manifest, error))
        << error;
    EXPECT_TRUE(tools::ReadIndexedPng(dir + "/" + name + ".png", sheet, error)) << error;
    // CutSheet splits the sheet into frame images by the manifest's cell. CompileSet then takes
    // those images by move.
    EXPECT_TRUE(spritegen::CutSheet(sheet, manifest, images, error)) << error;
    sets.push_back(spritegen::CompileSet(manifest, std::move(images)));
  }
  return sets;
}

}  // namespace

void ExpectLevelSpritesLoadAndDraw(const LevelProgram& program, const std::string& name,
                                   int setCount, int heroSetId) {
  // Each link is created under the file's bare name, so the loaders below open the program's files
  // by those names from the current directory.
  qbt::test::ScratchDirectory dir;
  const std::string game = QBT_GAME_DIR;
  for (const char* f : {program.levelFile, program.backPicture, program.spriteFile}) {
    std::filesystem::create_symlink(game + "/" + f, f);
  }
  pc::Machine machine{pc::MachineOptions{}};
  RunModuleInitialisations(program);
  // These assertions stop the test before any loading if registration produced a different number
  // of sets or a different hero set id.
  ASSERT_EQ(SpriteSetCount, setCount);
  ASSERT_EQ(HeroSetId, heroSetId);

  // The start-up's loading steps, in their order.
  MainState.BackPaletteBase = 96;
  SetWriteMode0();
  // LoadLevel's result, added to TileGroupBase, gives the first free latch address after the
  // level's tiles. AllocateLatchStore takes that address, and it must run before LoadSprites fills
  // the store.
  uint16_t next = static_cast<uint16_t>(TileGroupBase + LoadLevel(program.levelFile));
  LoadBackPicture(program.backPicture);
  AllocateColumnTable();
  DrawInitialScreen();
  AllocateLatchStore(next);
  StoreHeroSpriteRole();
  EXPECT_EQ(RoleTable[0x80], heroSetId);
  LoadSprites(program.spriteFile);

  // The listing is looked up by `name`, not by the program's own fields.
  const std::vector<spritegen::CompiledSet> sets = CompileSets(name);
  ASSERT_EQ(sets.size(), static_cast<size_t>(setCount));
  auto& planes = machine.state().shared().planes;
  // Set ids start at 1, and SpriteSetTable[0] is not checked.
  for (uint16_t s = 1; s <= SpriteSetCount; ++s) {
    const SpriteSetDescriptor& set = *SpriteSetTable[s];
    for (int f = 0; f < set.frameCount; ++f) {
      const spritegen::CompiledFrame& frame = sets[s - 1].frames[f];
      // A frame with no latch bytes has no latch block and no latch word, so it is skipped before
      // latchWord is dereferenced.
      if (frame.latchBytes() == 0) continue;
      // The word the loader filled with the address of this frame's block in the planes.
      const uint16_t a = *set.drawTable[f].latchWord;
      for (int m = 0; m < frame.latchBytes(); ++m) {
        // Each latch byte is four plane bytes. The cast to uint16_t wraps the address at 64K, as
        // the planes are indexed.
        for (int p = 0; p < 4; ++p) {
          ASSERT_EQ(planes[p][static_cast<uint16_t>(a + m)], frame.latchBlock[m][p])
              << sets[s - 1].manifest.name << " frame " << f << " byte " << m;
        }
      }
    }
  }

  // Scroll the street some way, then draw and erase every frame at every
  // pixel phase in the middle of the view.
  for (int pass = 0; pass < 150; ++pass) {
    ScrollColumns();
    // The speed is set again on every one of the 150 passes, before UpdateScroll moves the ring.
    ScrollSpeed = 2;
    UpdateScroll();
  }
  ScrollColumns();
  for (uint16_t s = 1; s <= SpriteSetCount; ++s) {
    const SpriteSetDescriptor& set = *SpriteSetTable[s];
    // Standing on the street's bottom row; rows below the playfield (242..253)
    // are erased from the cache's next column and are never shown.
    const int y = std::max(33, 242 - set.height);
    for (int f = 0; f < set.frameCount; ++f) {
      for (int phase = 0; phase < 4; ++phase) {
        // Four consecutive x values share one byte column (x >> 2) and cover its four pixel
        // phases. For example, a set 32 rows tall is drawn at y = 210, and a set taller than 209
        // rows is clamped to y = 33.
        const int x = RingOffset + 120 + phase;
        ExpectDrawAndErase(machine, set, sets[s - 1], f, x, y, &ColumnTable[x >> 2]);
        // A fatal failure inside ExpectDrawAndErase only ends that call, so this check stops the
        // whole run at the first broken frame.
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace sprites::test
