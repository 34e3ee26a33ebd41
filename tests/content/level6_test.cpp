// LEVEL6: where its data unit puts things, and the real program run headless
// on its street: what it starts with, and how its drops behave.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/content/listing.h"
#include "tests/support/level_run.h"
#include "tools/common/png_image.h"
#include "tools/levelbuild/level_builder.h"
#include "tools/scriptasm/script_assembler.h"
#include "tools/spritegen/sprite_manifest.h"

namespace qbt::test {
namespace {

const std::string kGame = QBT_GAME_DIR;

// LEVEL6's unit: where its parts lie, its placements, and its common part is
// LEVEL2's moved 1Eh down by the fewer bytes in front of it.
TEST(Level6Data, LayoutPlacementsAndRelocationAgainstLevel2) {
  const std::string common = ReadContent("common.txt");
  scriptasm::Assembly level6, level2;
  std::vector<std::string> errors;
  ASSERT_TRUE(scriptasm::Assemble(
      {{"common.txt", common}, {"level6.txt", ReadContent("level6.txt")}}, {}, level6, errors))
      << errors[0];
  ASSERT_TRUE(scriptasm::Assemble(
      {{"common.txt", common}, {"level2.txt", ReadContent("level2.txt")}}, {}, level2, errors))
      << errors[0];
  const std::vector<uint8_t>& b = level6.block;
  EXPECT_EQ(level6.commonStart, 0xA5);
  EXPECT_EQ(level6.scriptTable, 0x1C45);
  EXPECT_EQ(level6.scriptTableEntries, 52);
  EXPECT_EQ(level6.placementList, 0x1CB5);
  ASSERT_EQ(level6.placements, 187);
  ASSERT_EQ(b.size(), 10768u);
  EXPECT_EQ(Word(b, 0x1CAD), -30000);
  EXPECT_EQ(Word(b, 0x228D), 30000);
  EXPECT_EQ(Word(b, 0x1C45), 0);  // ScriptTable entry 0
  for (size_t at = 0x2A05; at < b.size(); ++at) EXPECT_EQ(b[at], 0) << "closing byte " << at;
  // Entries 21..51 name the level's scripts, 2295h..2A04h.
  for (int entry = 21; entry < 52; ++entry) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    const int at = static_cast<uint16_t>(Word(b, 0x1C45 + 2 * entry));
    EXPECT_GE(at, 0x2295);
    EXPECT_LE(at, 0x2A04);
  }

  // By x but for the two neighbouring pairs; the spare byte repeats the
  // script number; thirteen drifts of -1; the exit last of all at 7054.
  std::vector<std::pair<int, int>> outOfOrder;
  int drifting = 0;
  std::map<int, int> perEntry;
  for (int n = 0; n < 187; ++n) {
    const size_t at = 0x1CB5 + 8 * n;
    SCOPED_TRACE("placement " + std::to_string(n));
    EXPECT_EQ(b[at + 7], b[at + 6]);
    EXPECT_EQ(b[at + 4], 0);
    if (b[at + 5] == 0xFF) ++drifting;
    ++perEntry[b[at + 6]];
    EXPECT_GE(Word(b, at), -167);
    EXPECT_LE(Word(b, at), 7054);
    if (n > 0 && Word(b, at) < Word(b, at - 8))
      outOfOrder.push_back({Word(b, at - 8), Word(b, at)});
  }
  EXPECT_EQ(outOfOrder, (std::vector<std::pair<int, int>>{{3275, 3272}, {5764, 5735}}));
  EXPECT_EQ(drifting, 13);
  EXPECT_EQ(perEntry[14] + perEntry[30] + perEntry[31] + perEntry[36] + perEntry[51], 0);
  EXPECT_EQ(perEntry[46], 2);
  int common20 = 0;
  for (int e = 1; e <= 20; ++e) common20 += perEntry[e];
  EXPECT_EQ(common20, 111);

  // The common parts: the same but for 99 offset words, each 1Eh smaller.
  int differing = 0;
  for (size_t i = 0; i < 7072; i += 2) {
    const uint16_t w2 = static_cast<uint16_t>(Word(level2.block, 0xC3 + i));
    const uint16_t w6 = static_cast<uint16_t>(Word(b, 0xA5 + i));
    if (w6 == w2) continue;
    ++differing;
    EXPECT_EQ(w2 - w6, 0x1E) << "at +" << std::hex << i;
  }
  EXPECT_EQ(differing, 99);
  for (const std::string& name : scriptasm::EngineLabels()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(level2.labels.at(name) - level6.labels.at(name), 0x1E);
  }
}

// The actors of one role in a run's dump.
std::vector<std::map<std::string, int64_t>> ActorsOfRole(const LevelRun& r, int role) {
  std::vector<std::map<std::string, int64_t>> out;
  for (const auto& a : r.Table("Actors")) {
    if (a.at("role") == role) out.push_back(a);
  }
  return out;
}

LevelRun RunLevel6(const std::string& script, ScratchDirectory& dir) {
  return RunLevel(kGame, 6, script, dir);
}

constexpr int kDropSplashRole = 1;
constexpr int kHeroRole = 0x80;

// The start: 185 placed actors and the hero (entry 46's two balls select a
// role LEVEL6 leaves empty), the hero's set 21 of 42, no shop, and the drips
// and drippers out of view do nothing.
TEST(Level6Run, StartsWithItsCastAndNothingOutOfViewMoves) {
  ScratchDirectory dir;
  const LevelRun r = RunLevel6("600 capture start.png\n601 press Esc\n", dir);
  ASSERT_EQ(r.run.exit_code, 0) << r.run.output;
  EXPECT_EQ(r.Value("ActorCount"), 186);
  EXPECT_EQ(r.Value("SpriteSetCount"), 42);
  const auto hero = ActorsOfRole(r, kHeroRole);
  ASSERT_EQ(hero.size(), 1u);
  EXPECT_EQ(hero[0].at("set"), 21);
  EXPECT_TRUE(ActorsOfRole(r, 7).empty());
  std::map<int64_t, int64_t> roles;
  for (const auto& role : r.Table("Roles")) roles[role.at("code")] = role.at("set");
  EXPECT_EQ(roles.size(), 42u) << "20 level codes, the hero's and 21 engine codes";
  EXPECT_EQ(roles.count(0x94), 0u) << "no shop";
  EXPECT_EQ(roles[0xA0], 42) << "the exit sign";
  EXPECT_EQ(roles[kDropSplashRole], 1);
  // Only the curtain's eight drops wear the drop set, where they were placed.
  const auto drops = ActorsOfRole(r, kDropSplashRole);
  ASSERT_EQ(drops.size(), 8u);
  for (const auto& d : drops) EXPECT_EQ(d.at("y"), 70 + 17 - 6);

  // Its street is not LEVEL2's: the same moment of LEVEL2's start differs in
  // most of the playfield above the pavement, under the same sky.
  ScratchDirectory dir2;
  ASSERT_EQ(RunLevel(kGame, 2, "600 capture start.png\n601 press Esc\n", dir2).run.exit_code, 0);
  int width = 0, height = 0, width2 = 0, height2 = 0;
  std::vector<uint32_t> street6, street2;
  std::string error;
  ASSERT_TRUE(tools::ReadRgbPng(dir / "start.png", width, height, street6, error)) << error;
  ASSERT_TRUE(tools::ReadRgbPng(dir2 / "start.png", width2, height2, street2, error)) << error;
  ASSERT_EQ(street6.size(), street2.size());
  int differing = 0;
  for (int y = 40; y < 180; ++y) {
    for (int x = 0; x < width; ++x) differing += street6[y * width + x] != street2[y * width + x];
  }
  EXPECT_GT(differing, 140 * 320 / 3);
  EXPECT_EQ(street6[0], street2[0]) << "the same sky";
}

// The exit sign hangs high: its zone covers rows -16..73 over its columns,
// and the scaffold under it has a ladder up from the pavement to a plank on
// tile row 4 or higher (top row 81 or higher) that runs on into those
// columns, from where the hero reaches into the zone.
TEST(Level6Run, ExitZoneHangsHighOverTheScaffold) {
  ScratchDirectory dir;
  const LevelRun r = RunLevel6("100 press Esc\n", dir);
  ASSERT_EQ(r.run.exit_code, 0) << r.run.output;
  const auto signs = ActorsOfRole(r, 0xA0);
  ASSERT_EQ(signs.size(), 1u);
  spritegen::SpriteManifest sign;
  std::string error;
  ASSERT_TRUE(spritegen::ReadManifest(
      std::string(QBT_ASSETS_DIR) + "/sprites/ToBusStopSignSprites.txt", "level6", sign, error))
      << error;
  const spritegen::Box& box = sign.boxes[0];
  const int64_t x = signs[0].at("x"), y = signs[0].at("y");
  EXPECT_EQ(y + box.top, -16);
  EXPECT_EQ(y + box.bottom, 73);

  tools::LevelMapText map;
  std::array<uint8_t, tools::kMaxTiles> attributes{};
  ASSERT_TRUE(tools::ParseLevelMap(ReadFile(std::string(QBT_ASSETS_DIR) + "/levels/level6.txt"),
                                   map, error))
      << error;
  ASSERT_TRUE(tools::ParseTileAttributes(ReadFile(std::string(QBT_ASSETS_DIR) + "/tiles/wetquarter.txt"),
                                         attributes, error))
      << error;
  const int columns = 20 * map.screens;
  auto attr = [&](int row, int column) { return attributes[map.cells[row * columns + column]]; };
  const int first = static_cast<int>((x + box.left) / 16);
  const int last = static_cast<int>((x + box.right) / 16);
  // From each ladder that climbs from the pavement to a plank on row 4 or
  // higher, along that plank towards the sign's columns.
  bool reaches = false;
  for (int c = std::max(first - 8, 0); c <= std::min(last + 8, columns - 1); ++c) {
    int top = 10;
    while (top > 0 && (attr(top - 1, c) & tools::kAttrLadder) != 0) --top;
    if ((attr(10, c) & tools::kAttrLadder) == 0 || top > 4 ||
        (attr(top, c) & tools::kAttrSolid) == 0)
      continue;
    const int step = c < first ? 1 : -1;
    for (int along = c;
         along >= 0 && along < columns && (attr(top, along) & tools::kAttrSolid) != 0;
         along += step) {
      if (along >= first && along <= last) reaches = true;
      if (along == first || along == last) break;
    }
  }
  EXPECT_TRUE(reaches) << "no ladder and plank lead up into the sign's columns";
}

// Walks right for `frames` display frames from frame 30, then stands.
std::string WalkRight(int frames) {
  return "30 down Right\n" + std::to_string(30 + frames) + " up Right\n";
}

// The walk to the shop with the red awning, by the stick: the gentleman's
// offer (errand 9) on the way is rejected, so the lady past the drippers has
// nothing to take. The hero stands from retrace kPastTheDrippers on, with the
// two drippers over the shop's gallery (its hanging basket and its
// drainpipe) at the left of the view and himself well to their right; the
// balls further on stay frozen out of view.
constexpr const char* kWalkPastTheDrippers =
    "1 gameport stick\n100 joy right centre\n"
    "1300 press Enter\n1320 press Down\n1330 press Down\n1340 press Enter\n"
    "1965 joy centre centre\n";
constexpr int kPastTheDrippers = 1965;

// The two hidden drippers over the shop's gallery drip while they are in view:
// sampled every 40 frames (a drip lives about 60), drips are there in an
// early and in a late stretch of standing below them.
TEST(Level6Run, DripperInViewKeepsDripping) {
  for (int stretch : {200, 1400}) {
    int seen = 0;
    for (int t = 0; t <= 240; t += 40) {
      ScratchDirectory dir;
      const int end = kPastTheDrippers + stretch + t;
      const LevelRun r =
          RunLevel6(std::string(kWalkPastTheDrippers) + std::to_string(end) + " press Esc\n", dir);
      ASSERT_EQ(r.run.exit_code, 0) << r.run.output;
      ASSERT_EQ(r.Value("EndFlag"), 0) << "the hero stands unhurt until Esc";
      ASSERT_GT(r.Value("ViewRightX"), 2955 + 8) << "the drippers are in view";
      ASSERT_LT(r.Value("ViewRightX") - 320, 2955 + 8);
      for (const auto& d : ActorsOfRole(r, kDropSplashRole)) {
        if (d.at("x") == 2955 - 8 || d.at("x") == 3003 - 8) ++seen;
      }
    }
    SCOPED_TRACE("after " + std::to_string(stretch) + " frames in view");
    EXPECT_GE(seen, 2);
  }
}

// The curtain's drops are placed actors: they fall on below the playfield
// and stay in the table. Standing by them until they are 32000 rows down, the
// visible list still holds every actor in view (the drops, the hero, ...)
// and the level goes on: the hero walks on afterwards (short of the
// gentleman's offer). The table holds as many actors as after the same walk
// with a short stay: the long fall removed nothing.
TEST(Level6Run, CurtainDropsFallOnPastTheLastSortKey) {
  auto standThenWalkOn = [](int until) {
    return WalkRight(820) + std::to_string(until) + " down Right\n" + std::to_string(until + 60) +
           " capture on.png\n" + std::to_string(until + 61) + " press Esc\n";
  };
  ScratchDirectory dir;
  const int fallen = 30 + 820 + 15950;
  const LevelRun r = RunLevel6(standThenWalkOn(fallen), dir);
  ASSERT_EQ(r.run.exit_code, 0) << r.run.output;
  const auto drops = ActorsOfRole(r, kDropSplashRole);
  ASSERT_EQ(drops.size(), 8u);
  for (const auto& d : drops) {
    EXPECT_GT(d.at("y") + 33 + 8, 32000) << "their sort key";
    EXPECT_EQ(d.at("remove"), 0);
  }
  ScratchDirectory shortStay;
  const LevelRun brief = RunLevel6(standThenWalkOn(30 + 820 + 150), shortStay);
  ASSERT_EQ(brief.run.exit_code, 0) << brief.run.output;
  EXPECT_EQ(r.Value("ActorCount"), brief.Value("ActorCount"));
  EXPECT_GE(r.Value("VisibleCount"), 9);
  EXPECT_GT(r.Value("ViewRightX"), 1761 + 100);
  EXPECT_EQ(r.Value("EndFlag"), 0);
}

}  // namespace
}  // namespace qbt::test
