// The content assembler: what it refuses (with the file and line), how it
// encodes loops and moves, and how the common part moves with the front.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/listing.h"
#include "tools/scriptasm/script_assembler.h"

namespace content::test {
namespace {

using scriptasm::Assemble;
using scriptasm::AssembleOptions;
using scriptasm::Assembly;
using scriptasm::SourceFile;

// Each case assembles one source alone under the name "t.txt", and the reported line counts the
// source's own lines, so a fault in its second line reads t.txt:2.
TEST(ScriptAssembler, RefusesWithFileAndLine) {
  struct Case {
    const char* name;
    const char* source;
    const char* message;
  };
  // Only the first error is checked, and only for containing the message, so the "line below its
  // box" case accepts whatever file and line come with it.
  const Case cases[] = {
      {"label that does not resolve", "# s\n- +0000h, spawn: SetSpriteSet 9Fh; Goto +0040h.",
       "t.txt:2: label +0040h does not resolve"},
      {"script without an end", "# s\n- +0000h, spawn: SetSpriteSet 9Fh; SetHandler 21.",
       "t.txt:2: the script does not end"},
      {"script ending in a loop that runs out", "# s\n- +0000h, animation: 3x[ 1; 2 ].",
       "t.txt:2: the script does not end"},
      {"role code above 180", "# s\n- +0000h, spawn: SetSpriteSet 181; End.",
       "t.txt:2: role code 181 is above 180"},
      {"frame outside its set",
       "- +0000h, spawn: SetSpriteSet 9Fh; SetAnimation +000Ah; End.\n"
       "- +000Ah, animation: 0; PlayFrames 0 1; Restart.",
       "t.txt:2: frame 1 is outside the 1 frames of role 159"},
      {"text byte 01h", "# s\ntext 1 +0000h: 10 100 40: 10,10 \"A\\x01B\"",
       "t.txt:2: a text byte 00h or 01h"},
      {"text byte 00h", "# s\ntext 1 +0000h: 10 100 40: 10,10 \"A\\x00B\"",
       "t.txt:2: a text byte 00h or 01h"},
      {"line wider than its box", "# s\ntext 1 +0000h: 10 41 40: 10,10 \"ABCD\"",
       "t.txt:2: \"ABCD\" does not fit its box of 41 x 40"},
      {"line below its box", "# s\ntext 1 +0000h: 10 100 17: 10,10 \"A\"", "does not fit its box"},
      {"label at the wrong place", "# s\n- +0004h, spawn: SetSpriteSet 9Fh; End.",
       "t.txt:2: label +0004h is at +0000h"},
      {"block of another size", "- +0000h, spawn: SetSpriteSet 9Fh; End.\nexpect size 9",
       "t.txt:2: size is 7, not 9"},
      {"placements elsewhere",
       "- +0000h, spawn: SetSpriteSet 9Fh; End.\nscript 1 +0000h\nexpect placementlist 12",
       "t.txt:3: placementlist is 19, not 12"},
      {"placement beyond the table",
       "- +0000h, spawn: SetSpriteSet 9Fh; End.\n"
       "script 1 +0000h\nplace 2 10 20",
       "t.txt:3: script 2 is not in the table of 2 entries"},
  };
  // Front 1 puts one byte before the first label, and role 9Fh (159) is given a single frame,
  // which is why frame 1 is refused. With the 7-byte block, the two-entry table of "script 1" and
  // an 8-byte sentinel give the placement list at 7 + 2 * 2 + 8 = 19, the same layout Level2Layout
  // checks.
  AssembleOptions options;
  options.front = 1;
  options.engineRoleFrames[0x9F] = 1;
  // ASSERT_FALSE inside the loop ends the whole test at the first case refused without an error,
  // so errors[0] is never read from an empty vector.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assembly assembly;
    std::vector<std::string> errors;
    EXPECT_FALSE(Assemble({{"t.txt", c.source}}, options, assembly, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
}

// With front 3 every label is written as 3 plus its position, so a jump to +0008h encodes as 3 +
// 8. The behaviour script ends in an endless loop, which counts as an end, unlike the counted loop
// refused above; the spawn script ends in GotoIgnoring.
TEST(ScriptAssembler, EncodesMovesLoopsAndMarks) {
  AssembleOptions options;
  options.front = 3;
  Assembly a;
  std::vector<std::string> errors;
  ASSERT_TRUE(Assemble({{"t.txt",
                         "- +0000h, behaviour: move 2 for 1; 3x[ move 1 for 0 ]; [+0010h Here] "
                         "inf x[ Wait 1 ].\n"
                         "- +001Ch, spawn: SetSpriteSet 12; Spawn +0010h -2 5; GotoIgnoring 7 "
                         "Here."}},
                       options, a, errors))
      << errors[0];
  // Traced from +0000h: the move fills +0000h..+0003h, SetLoopCount 3 sits at +0004h, the looped
  // move at +0008h and its Loop at +000Ch, so Here lands at +0010h, where the endless loop sets
  // count -1; Wait 1 sits at +0014h, and the spawn script starts at +001Ch, the fifteenth word.
  const int expected[] = {
      2,   1,                // move 2 for 1
      -46, 3,                // SetLoopCount 3
      1,   0,                // move 1 for 0
      -48, 3 + 8,            // Loop back to the move
      -46, -1,               // Here: the endless loop
      -54, 1,                // Wait 1, its body at +0014h
      -48, 3 + 20, -38, 12,  // SetSpriteSet 12
      -72, 3 + 16, -2,  5,  -20, 7, 3 + 16,
  };
  // Word i sits at byte 3 + 2 * i and is read signed, so the negative op words compare directly.
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("word " + std::to_string(i));
    EXPECT_EQ(Word(a.block, 3 + 2 * i), expected[i]);
  }
}

// The common listing is assembled at two fronts; the blocks must hold the same 7072 bytes after
// the front except for the words listed in offsetWords, each of which must grow by the fronts'
// difference, 0xE7 - 0xC3 = 36. Counting 99 differing words against offsetWords' 99 entries shows
// that no other word moved.
TEST(ScriptAssembler, CommonPartMovesWithTheFrontInItsOffsetWordsOnly) {
  const std::vector<SourceFile> common = {{"common.txt", ReadContent("common.txt")}};
  Assembly at1, at2;
  std::vector<std::string> errors;
  AssembleOptions options;
  options.front = 0xC3;
  ASSERT_TRUE(Assemble(common, options, at1, errors)) << errors[0];
  options.front = 0xE7;
  ASSERT_TRUE(Assemble(common, options, at2, errors)) << errors[0];
  // Subtracting the front leaves the length of the common part itself, which must not depend on
  // where it starts.
  ASSERT_EQ(at1.block.size() - 0xC3, 7072u);
  ASSERT_EQ(at2.block.size() - 0xE7, 7072u);
  EXPECT_EQ(at1.offsetWords.size(), 99u);
  int differing = 0;
  for (size_t i = 0; i < 7072; i += 2) {
    const uint16_t w1 = static_cast<uint16_t>(Word(at1.block, 0xC3 + i));
    const uint16_t w2 = static_cast<uint16_t>(Word(at2.block, 0xE7 + i));
    if (w1 == w2) continue;
    ++differing;
    EXPECT_EQ(w2 - w1, 0xE7 - 0xC3) << "at +" << std::hex << i;
  }
  EXPECT_EQ(differing, 99);
}

// Where the build puts the common part's items and LEVEL2's own part.
TEST(ScriptAssembler, Level2Layout) {
  // With default options the common part starts at 0xC3, and every label's value is that front
  // plus its position in the common part.
  Assembly a;
  std::vector<std::string> errors;
  ASSERT_TRUE(Assemble(
      {{"common.txt", ReadContent("common.txt")}, {"level2.txt", ReadContent("level2.txt")}},
      AssembleOptions{}, a, errors))
      << errors[0];
  const int front = 0xC3;
  ASSERT_EQ(a.commonStart, front);
  struct Case {
    const char* label;
    int position;
  };
  const Case cases[] = {
      {"HeroScript", 0x28},
      {"HeroStandRightScript", 0x4A},
      {"HeroStandLeftScript", 0x4E},
      {"HeroWalkLeftScript", 0x52},
      {"HeroWalkRightScript", 0x68},
      {"HeroJumpLeftScript", 0x80},
      {"HeroJumpRightScript", 0x90},
      {"HeroDuckLeftScript", 0xA0},
      {"HeroDuckedLeftScript", 0xA4},
      {"HeroDuckRightScript", 0xB0},
      {"HeroDuckedRightScript", 0xB4},
      {"HeroClimbUpScript", 0xC0},
      {"HeroClimbDownScript", 0xE6},
      {"HeroHurtLeftScript", 0x10C},
      {"HeroHurtRightScript", 0x12A},
      {"ShotRightScript", 0x16A},
      {"ShotLeftScript", 0x188},
      {"PuffScript", 0x1BE},
      {"CoinScript", 0x438},
      {"ErrandTable", 0x496},
      {"CannotCarryText", 0x626},
      {"NotEnoughMoneyText", 0x656},
      // Texts 35 and 36 are one byte longer each than the room they had:
      // the texts behind them lie one or two bytes further on.
      {"+1673h", 0x1674},
      {"BargainFailedText", 0x19BE},
      {"BargainOkText", 0x19EF},
      {"ExtraMoneyText", 0x1A12},
      {"TollGuardText", 0x1A2C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(a.labels.count(c.label), 1u);
    EXPECT_EQ(a.labels.at(c.label), front + c.position);
  }
  // Errand records are 20 bytes each, so the 20 records span 0x496..0x625 and end exactly where
  // CannotCarryText begins at 0x626.
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE("errand " + std::to_string(k));
    // Every record names its recipient first; record 2 has no offer text.
    EXPECT_GT(Word(a.block, front + 0x496 + 20 * k), 0);
    EXPECT_EQ(Word(a.block, front + 0x496 + 20 * k + 12) == 0, k == 2);
  }
  // 0x1BA0 is 7072, so the script table follows the common part directly. The placement list comes
  // after the table's 54 two-byte entries and an 8-byte sentinel, and the level's own scripts come
  // after 288 eight-byte placements and another 8-byte sentinel.
  EXPECT_EQ(a.scriptTable, front + 0x1BA0);
  EXPECT_EQ(a.scriptTableEntries, 54);
  EXPECT_EQ(a.placements, 288);
  EXPECT_EQ(a.placementList, a.scriptTable + 2 * 54 + 8);
  const size_t levelScripts = a.placementList + 8 * 288 + 8;
  EXPECT_EQ(a.block.size() - levelScripts, 2209u);
  // The sentinels around the placements.
  EXPECT_EQ(Word(a.block, a.placementList - 8), -30000);
  EXPECT_EQ(Word(a.block, levelScripts - 8), 30000);
}

// The units of the levels after LEVEL2: where their parts lie, and their
// common part is LEVEL2's moved by the difference of the bytes in front.
TEST(ScriptAssembler, LevelLayoutsAndRelocationAgainstLevel2) {
  // One row per level: scriptTable is front + 0x1BA0, placementList is scriptTable + 2 * entries +
  // 8, and endSentinel is placementList + 8 * placements. For level1: 0xE7 + 0x1BA0 = 0x1C87, plus
  // 112 + 8 gives 0x1CFF, plus 8 * 219 gives 0x23D7.
  struct Case {
    const char* listing;
    uint16_t front, scriptTable;
    // firstLevelEntry is the first table entry that must point into the level's own scripts; the
    // entries before it are not checked here.
    int entries, firstLevelEntry;
    uint16_t placementList;
    int placements;
    uint16_t endSentinel;
    size_t size;
  };
  const Case cases[] = {
      {"level1.txt", 0xE7, 0x1C87, 56, 18, 0x1CFF, 219, 0x23D7, 10928},
      {"level8.txt", 0xAB, 0x1C4B, 59, 20, 0x1CC9, 220, 0x23A9, 11648},
  };
  // LEVEL2 is assembled once, as the reference that each level's common part and engine labels are
  // compared with.
  const std::string common = ReadContent("common.txt");
  Assembly level2;
  std::vector<std::string> errors;
  ASSERT_TRUE(Assemble({{"common.txt", common}, {"level2.txt", ReadContent("level2.txt")}},
                       AssembleOptions{}, level2, errors))
      << errors[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing);
    Assembly a;
    ASSERT_TRUE(Assemble({{"common.txt", common}, {c.listing, ReadContent(c.listing)}},
                         AssembleOptions{}, a, errors))
        << errors[0];
    EXPECT_EQ(a.commonStart, c.front);
    EXPECT_EQ(a.scriptTable, c.scriptTable);
    EXPECT_EQ(a.scriptTableEntries, c.entries);
    EXPECT_EQ(a.placementList, c.placementList);
    EXPECT_EQ(a.placements, c.placements);
    ASSERT_EQ(a.block.size(), c.size);
    EXPECT_EQ(Word(a.block, c.placementList - 8), -30000);
    EXPECT_EQ(Word(a.block, c.endSentinel), 30000);
    // The block's last byte must be 0, and no level script entry may point at it, hence the bound
    // size - 1 below.
    EXPECT_EQ(a.block[c.size - 1], 0);
    EXPECT_EQ(Word(a.block, c.scriptTable), 0);  // ScriptTable entry 0

    // The placements: sorted by x; and every level script entry lies in the
    // level's scripts, behind the end sentinel.
    for (int n = 1; n < c.placements; ++n) {
      SCOPED_TRACE("placement " + std::to_string(n));
      // The first word of each 8-byte placement is its sort key; comparing each with the one
      // before covers every adjacent pair.
      EXPECT_LE(Word(a.block, c.placementList + 8 * (n - 1)),
                Word(a.block, c.placementList + 8 * n));
    }
    for (int entry = c.firstLevelEntry; entry < c.entries; ++entry) {
      SCOPED_TRACE("entry " + std::to_string(entry));
      // The entry is read unsigned so it compares as a block position, and it must lie past the
      // 8-byte end sentinel.
      const int at = static_cast<uint16_t>(Word(a.block, c.scriptTable + 2 * entry));
      EXPECT_GE(at, c.endSentinel + 8);
      EXPECT_LT(at, static_cast<int>(c.size) - 1);
    }

    // The common parts: the same but for 99 offset words, each moved by the
    // difference of the fronts.
    const uint16_t shift = static_cast<uint16_t>(c.front - 0xC3);
    int differing = 0;
    for (size_t i = 0; i < 7072; i += 2) {
      const uint16_t w2 = static_cast<uint16_t>(Word(level2.block, 0xC3 + i));
      const uint16_t w = static_cast<uint16_t>(Word(a.block, c.front + i));
      if (w == w2) continue;
      ++differing;
      EXPECT_EQ(static_cast<uint16_t>(w - w2), shift) << "at +" << std::hex << i;
    }
    EXPECT_EQ(differing, 99);
    // Each engine label must move by the same shift, again compared modulo 2^16.
    for (const std::string& name : scriptasm::EngineLabels()) {
      SCOPED_TRACE(name);
      EXPECT_EQ(static_cast<uint16_t>(a.labels.at(name) - level2.labels.at(name)), shift);
    }
  }
}

}  // namespace
}  // namespace content::test
