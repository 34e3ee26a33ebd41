// The program's placement (AllocateLatchStore through the latch setters)
// and the sprite data file writer's agree: after the file's image is in
// video memory, every frame's latch word points at its latch block.
#include "engine/sprites/latch_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/main_state.h"
#include "platform/machine_state.h"
#include "tests/platform/machine_fixture.h"
#include "tests/sprites/all_sprite_sets.h"
#include "tests/sprites/runtime_set.h"
#include "tests/sprites/sprite_test_frames.h"
#include "tools/spritegen/set_listing.h"
#include "tools/spritegen/sprite_file.h"

namespace sprites::test {
namespace {

using spritegen::CompiledSet;

constexpr const char* kFileName = "sprite9.dat";

// Runs in a scratch directory of its own: DOS finds files in the current
// directory.
class LatchStoreTest : public pc::test::MachineTest {
 protected:
  pc::test::ScratchDirectory dir_;
};

TEST_F(LatchStoreTest, MissingOrShortFile) {
  auto& planes = machine.state().shared().planes;
  planes[1][100] = 7;
  ::testing::internal::CaptureStderr();
  LoadSprites(kFileName);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sprite9.dat: cannot open the sprite data file\n");
  EXPECT_EQ(planes[1][100], 7);
  std::ofstream(kFileName, std::ios::binary) << std::string(4 * 100 + 2, '\x21');
  ::testing::internal::CaptureStderr();
  LoadSprites(kFileName);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "sprite9.dat: file too short\n");
  EXPECT_EQ(planes[1][99], 0x21);  // what was read stays
  EXPECT_EQ(planes[1][100], 7);
}

// Writes the sprite data file for the compiled sets, places the registered
// sets as the program does, loads the file with LoadSprites and checks that
// every frame's latch word points at its latch block in video memory.
void ExpectLatchBlocksInPlace(pc::Machine& machine, const std::vector<const CompiledSet*>& compiled,
                              uint16_t groups) {
  tools::IndexedImage panel;
  panel.width = 320;
  panel.height = 32;
  panel.pixels.assign(320 * 32, 5);
  spritegen::SpriteFileImage image;
  std::string error;
  ASSERT_TRUE(spritegen::BuildSpriteFile(compiled, groups, panel, image, error)) << error;
  const std::vector<uint8_t> bytes = spritegen::SpriteFileBytes(image);
  std::ofstream(kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  uint16_t next = static_cast<uint16_t>(spritegen::kTileGroupBase + groups);
  AllocateLatchStore(next);
  EXPECT_EQ(next, image.placement.cursor);
  LoadSprites(kFileName);
  auto& planes = machine.state().shared().planes;
  EXPECT_EQ(planes[2][3], 69);  // panel pixel 14 of row 0: colour 5 drawn at 64 + 5
  ASSERT_EQ(SpriteSetCount, compiled.size());
  for (uint16_t s = 1; s <= SpriteSetCount; ++s) {
    const SpriteSetDescriptor& set = *SpriteSetTable[s];
    const CompiledSet& c = *compiled[s - 1];
    for (int f = 0; f < set.frameCount; ++f) {
      SCOPED_TRACE(c.manifest.name + " frame " + std::to_string(f));
      const spritegen::CompiledFrame& frame = c.frames[f];
      ASSERT_EQ(set.drawTable[f].latchWord != nullptr, frame.latchBytes() > 0);
      if (frame.latchBytes() == 0) continue;
      const uint16_t a = *set.drawTable[f].latchWord;
      for (int m = 0; m < frame.latchBytes(); ++m) {
        for (int p = 0; p < 4; ++p) {
          ASSERT_EQ(planes[p][static_cast<uint16_t>(a + m)], frame.latchBlock[m][p]);
        }
      }
    }
  }
}

TEST_F(LatchStoreTest, ProgramAndFileWriterAgreeOnSyntheticSets) {
  std::vector<CompiledSet> sets;
  for (int i = 0; i < 12; ++i) {
    sets.push_back(CompileSynthetic("Many" + std::to_string(i),
                                    {FortyOneGroups(), Frame({"abc...", "......"})}, 1 << (i % 3)));
  }
  sets.push_back(CompileSynthetic("Empty", {Frame({"..", ".."})}, 1));
  std::vector<std::unique_ptr<RuntimeSet>> runtime;
  std::vector<const CompiledSet*> order;
  InitSpriteRegistry();
  for (const CompiledSet& c : sets) {
    runtime.push_back(std::make_unique<RuntimeSet>(c));
    RegisterSpriteSet(runtime.back()->descriptor());
    order.push_back(&c);
  }
  ExpectLatchBlocksInPlace(machine, order, 2000);
}

// Compiles the sets of a program's listing from their sheets and registers
// their generated units in order; false (with a message) when a set has no
// sheet yet.
bool CompileListing(const std::string& program, std::vector<CompiledSet>& sets,
                    std::vector<const CompiledSet*>& order, std::string& missing) {
  std::vector<std::string> names;
  std::string listingError;
  if (!spritegen::ReadSetListing(std::string(QBT_PROGRAM_DIR) + "/" + program + ".sets", names,
                                 listingError)) {
    missing = listingError;
    return false;
  }
  sets.assign(names.size(), CompiledSet{});
  order.clear();
  InitSpriteRegistry();
  for (size_t i = 0; i < names.size(); ++i) {
    const GeneratedSpriteSet* g = kGeneratedSpriteSets;
    while (g->name != nullptr && names[i] != g->name) ++g;
    if (g->name == nullptr) {
      missing = names[i] + " has no generated unit";
      return false;
    }
    const std::string dir = QBT_SPRITE_DIR;
    std::string error;
    tools::IndexedImage sheet;
    std::vector<spritegen::FrameImage> images;
    EXPECT_TRUE(
        spritegen::ReadManifest(dir + "/" + names[i] + ".txt", program, sets[i].manifest, error))
        << error;
    EXPECT_TRUE(tools::ReadIndexedPng(dir + "/" + names[i] + ".png", sheet, error)) << error;
    EXPECT_TRUE(spritegen::CutSheet(sheet, sets[i].manifest, images, error)) << error;
    sets[i] = spritegen::CompileSet(sets[i].manifest, std::move(images));
    order.push_back(&sets[i]);
    g->init();
  }
  return true;
}

// LEVEL2's sets as generated from their sheets.
TEST_F(LatchStoreTest, ProgramAndFileWriterAgreeOnLevel2) {
  std::vector<CompiledSet> sets;
  std::vector<const CompiledSet*> order;
  std::string missing;
  ASSERT_TRUE(CompileListing("level2", sets, order, missing)) << missing;
  ExpectLatchBlocksInPlace(machine, order, 1200);
}

// Every level program's sets fit the latch store even behind the most tile
// groups that a level file may hold; one latch request per frame.
TEST_F(LatchStoreTest, EveryLevelsSetsFitBehindTheLargestTileSet) {
  struct Case {
    const char* program;
    size_t requests;
  };
  const Case cases[] = {{"level1", 325}, {"level2", 335}, {"level6", 340}, {"level8", 336}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    std::vector<CompiledSet> sets;
    std::vector<const CompiledSet*> order;
    std::string missing;
    ASSERT_TRUE(CompileListing(c.program, sets, order, missing)) << missing;
    size_t requests = 0;
    for (const CompiledSet* set : order) requests += set->frames.size();
    EXPECT_EQ(requests, c.requests);
    ExpectLatchBlocksInPlace(machine, order, 2905);
  }
}

}  // namespace
}  // namespace sprites::test
