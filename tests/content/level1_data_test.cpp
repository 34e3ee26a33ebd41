// LEVEL1's data unit as its listing assembles: what each ScriptTable entry's
// spawn script sets up, and where its 219 placements put what, with their
// drifts and spare bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "spawn_script_reader.h"
#include "tools/scriptasm/script_assembler.h"

namespace content::test {
namespace {

// ScriptTable entries run 0..55; entry 0 names no script, so 55 templates describe entries 1..55.
constexpr int kEntries = 56;

// script, role, handler, class, mask, effect bits, hits, recipient,
// frame ticks, move ticks, step size, placements
constexpr TemplateExpectation kLevel1Templates[] = {
    {1, 0x94, 12, 0, 2, 1, 0, 3, 2, 2, 1, 1},  {2, 0x9B, 16, 0, 2, 5, 0, 0, 4, 2, 1, 48},
    {3, 0x8F, 8, 0, 2, 5, 0, 0, 4, 2, 1, 9},   {4, 0x90, 8, 0, 2, 5, 0, 0, 4, 2, 1, 7},
    {5, 0x91, 8, 0, 2, 5, 0, 0, 4, 2, 1, 7},   {6, 0x92, 8, 0, 2, 5, 0, 0, 4, 2, 1, 3},
    {7, 0x87, 3, 0, 2, 5, 0, 0, 2, 2, 1, 3},   {8, 0x89, 5, 0, 2, 5, 0, 0, 2, 2, 1, 1},
    {9, 0x88, 4, 0, 2, 5, 0, 0, 2, 2, 1, 1},   {10, 0x97, 13, 0, 2, 5, 0, 0, 6, 2, 1, 2},
    {11, 0x98, 14, 0, 2, 5, 0, 0, 2, 2, 1, 3}, {12, 0x8B, 7, 0, 2, 5, 0, 0, 4, 2, 1, 6},
    {13, 0x9C, 17, 0, 2, 1, 0, 6, 2, 2, 1, 1}, {14, 0x99, 15, 0, 2, 1, 0, 0, 2, 2, 1, 14},
    {15, 0x9D, 9, 0, 2, 1, 0, 0, 4, 2, 1, 1},  {16, 0x9F, 21, 0, 2, 1, 0, 0, 2, 2, 1, 1},
    {17, 0x9E, 20, 0, 2, 5, 0, 0, 6, 2, 1, 1}, {18, 44, 0, 128, 0, 3, 0, 0, 2, 2, 1, 1},
    {19, 33, 0, 0, 0, 3, 0, 0, 2, 2, 1, 1},    {20, 25, 0, 128, 0, 3, 0, 0, 10, 4, 1, 3},
    {21, 23, 0, 128, 0, 3, 0, 0, 4, 1, 1, 7},  {22, 2, 18, 128, 1, 3, 1, 0, 2, 2, 1, 2},
    {23, 2, 18, 128, 1, 3, 1, 0, 2, 2, 1, 4},  {24, 4, 18, 128, 1, 3, 2, 0, 2, 2, 1, 8},
    {25, 4, 18, 128, 1, 3, 1, 0, 2, 2, 1, 7},  {26, 43, 0, 192, 0, 3, 0, 0, 2, 2, 1, 1},
    {27, 34, 0, 0, 0, 3, 0, 0, 2, 2, 1, 27},   {28, 5, 18, 128, 1, 3, 2, 0, 6, 2, 8, 2},
    {29, 26, 0, 192, 0, 3, 0, 0, 2, 2, 1, 1},  {30, 22, 0, 192, 0, 3, 0, 0, 2, 1, 1, 2},
    {31, 24, 0, 128, 0, 3, 0, 0, 12, 2, 1, 2}, {32, 23, 0, 128, 0, 3, 0, 0, 4, 1, 1, 2},
    {33, 40, 0, 0, 0, 3, 0, 0, 2, 2, 1, 1},    {34, 31, 0, 0, 0, 3, 0, 0, 2, 2, 1, 2},
    {35, 32, 0, 0, 0, 3, 0, 0, 2, 2, 1, 1},    {36, 1, 18, 128, 1, 3, 1, 0, 4, 2, 1, 2},
    {37, 41, 0, 192, 0, 3, 0, 0, 2, 2, 1, 2},  {38, 45, 0, 128, 0, 1, 0, 0, 2, 1, 2, 0},
    {39, 39, 0, 0, 0, 3, 0, 0, 2, 2, 1, 2},    {40, 6, 18, 128, 1, 3, 2, 0, 4, 2, 14, 2},
    {41, 9, 0, 128, 0, 3, 0, 0, 4, 2, 1, 3},   {42, 9, 0, 128, 0, 3, 0, 0, 4, 2, 1, 1},
    {43, 30, 0, 128, 0, 3, 0, 0, 6, 2, 1, 1},  {44, 38, 0, 0, 0, 3, 0, 0, 2, 2, 1, 1},
    {45, 27, 0, 128, 0, 3, 1, 0, 4, 1, 1, 3},  {46, 46, 0, 0, 0, 1, 0, 0, 4, 2, 12, 1},
    {47, 36, 0, 0, 0, 3, 0, 0, 2, 2, 1, 2},    {48, 47, 0, 128, 0, 3, 0, 0, 8, 1, 1, 1},
    {49, 7, 18, 128, 1, 3, 2, 0, 4, 1, 1, 2},  {50, 29, 0, 128, 0, 3, 0, 0, 4, 1, 1, 4},
    {51, 48, 18, 128, 1, 3, 2, 0, 2, 2, 1, 1}, {52, 28, 0, 128, 0, 3, 0, 0, 4, 1, 1, 2},
    {53, 21, 0, 192, 0, 3, 0, 0, 2, 2, 1, 1},  {54, 8, 0, 0, 0, 1, 0, 0, 4, 2, 13, 3},
    {55, 20, 0, 192, 0, 3, 0, 0, 2, 1, 1, 2},
};

// The x span and every y value one ScriptTable entry's placements have. kRules leaves out entry
// 38, whose template counts 0 placements, because each rule requires its entry to have placements.
struct PlacementRule {
  int script;
  int xMin, xMax;
  std::set<int> y;  // every y value the entry's placements have
};

const PlacementRule kRules[] = {
    {1, 6206, 6206, {143}},
    {2, 6, 9175, {0, 4, 11, 25, 62, 64, 68, 87}},
    {3, 232, 8454, {51, 55, 56, 60, 68, 85, 120, 140, 168}},
    {4, 983, 8567, {32, 50, 85, 100, 106, 130, 141}},
    {5, 329, 6412, {36, 44, 57, 66, 69, 70, 146}},
    {6, 3299, 8951, {34, 52, 80}},
    {7, 1450, 8361, {100, 119, 166}},
    {8, 489, 489, {118}},
    {9, 8170, 8170, {117}},
    {10, 1898, 7777, {47, 91}},
    {11, 2989, 8698, {75, 106}},
    {12, 664, 7795, {46, 63, 97, 110, 124, 154}},
    {13, 3928, 3928, {152}},
    {14, 2711, 8990, {36, 55, 66, 77, 90, 101, 105, 130, 150, 155, 162}},
    {15, 7411, 7411, {175}},
    {16, 9800, 9800, {175}},
    {17, 8282, 8282, {93}},
    {18, 4052, 4052, {175}},
    {19, 122, 122, {128}},
    {20, 244, 3900, {127, 175}},
    {21, 315, 7960, {60, 154, 158}},
    {22, 385, 4244, {40, 86}},
    {23, 323, 4252, {30, 55, 90}},
    {24, 620, 5719, {21, 37, 44, 69, 80, 161, 175}},
    {25, 650, 5750, {64, 76, 78, 80, 100, 151, 158}},
    {26, 472, 472, {127}},
    {27, 760, 8653, {22, 38, 86}},
    {28, 775, 3198, {175}},
    {29, 928, 928, {175}},
    {30, 1200, 8840, {175}},
    {31, 1520, 6904, {144, 176}},
    {32, 1592, 1592, {130, 206}},
    {33, 1688, 1688, {95}},
    {34, 1704, 2062, {175}},
    {35, 1725, 1725, {95}},
    {36, 1995, 4356, {80, 158}},
    {37, 2109, 3359, {111, 175}},
    {39, 2212, 7710, {175}},
    {40, 2583, 7232, {63, 175}},
    {41, 2645, 2882, {47, 79}},
    {42, 2692, 2692, {31}},
    {43, 3100, 3100, {120}},
    {44, 3187, 3187, {175}},
    {45, 3650, 3720, {148, 165}},
    {46, 3800, 3800, {175}},
    {47, 3975, 8096, {47, 175}},
    {48, 4400, 4400, {175}},
    {49, 4470, 4654, {48, 155}},
    {50, 4657, 7889, {54, 131, 173}},
    {51, 6567, 6567, {175}},
    {52, 6741, 6774, {108, 122}},
    {53, 6886, 6886, {149}},
    {54, 7650, 8540, {175}},
    {55, 6960, 9025, {174}},
};

// Reads the whole content file in binary mode, so the assembler gets the bytes exactly as stored.
std::string ReadContent(const std::string& name) {
  std::ifstream in(std::string(QBT_CONTENT_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Level1Data : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> errors;
    // common.txt is passed ahead of level1.txt; the assembly fills unit_ with the block and the
    // offsets of its script table and placement list.
    ASSERT_TRUE(scriptasm::Assemble(
        {{"common.txt", ReadContent("common.txt")}, {"level1.txt", ReadContent("level1.txt")}},
        scriptasm::AssembleOptions{}, unit_, errors))
        << errors[0];
  }
  // Little-endian signed word of the block: bytes 0x30, 0x75 give 0x7530, which is 30000, the
  // placement list's end mark.
  int16_t Word(size_t at) const {
    return static_cast<int16_t>(unit_.block[at] | unit_.block[at + 1] << 8);
  }

  scriptasm::Assembly unit_;
};

TEST_F(Level1Data, EveryScriptTableEntrySetsUpItsActor) {
  // One expectation for each entry from 1 to 55.
  ASSERT_EQ(std::size(kLevel1Templates), static_cast<size_t>(kEntries - 1));
  for (const TemplateExpectation& e : kLevel1Templates) {
    SCOPED_TRACE("script " + std::to_string(e.script));
    // Entry e lies 2e bytes into the script table (script 3 at +6); its word is the spawn script's
    // offset in the block, read unsigned.
    const auto at = static_cast<uint16_t>(Word(unit_.scriptTable + 2 * e.script));
    ExpectSetsUp(ReadSpawnScript(unit_.block.data(), e.script, at), e);
  }
}

TEST_F(Level1Data, PlacementsFollowTheirTemplates) {
  struct Placed {
    int x, y;
    uint16_t param;
    int spare;
  };
  std::vector<std::vector<Placed>> byScript(kEntries);
  // Records are 8 bytes: x, y and param words, then the script byte at +6 and the spare byte at
  // +7. The list ends at the first record whose x word is 30000.
  for (size_t at = unit_.placementList; Word(at) != 30000; at += 8) {
    const int script = unit_.block[at + 6];
    // A script byte of 0 or 56 and above would index outside byScript, so these stop the test
    // first.
    ASSERT_GE(script, 1);
    ASSERT_LT(script, kEntries);
    byScript[script].push_back(
        {Word(at), Word(at + 2), static_cast<uint16_t>(Word(at + 4)), unit_.block[at + 7]});
  }
  for (const TemplateExpectation& t : kLevel1Templates) {
    SCOPED_TRACE("script " + std::to_string(t.script));
    // Entries whose template says 0 placements must have none here either.
    EXPECT_EQ(static_cast<int>(byScript[t.script].size()), t.placed);
  }
  int spareZero = 0;
  std::map<uint16_t, int> coinParams;
  for (const PlacementRule& r : kRules) {
    SCOPED_TRACE("script " + std::to_string(r.script));
    const std::vector<Placed>& placed = byScript[r.script];
    // Each ruled entry must have at least one placement, so placed[0] below exists.
    ASSERT_FALSE(placed.empty());
    std::set<int> ys;
    int xMin = placed[0].x, xMax = placed[0].x;
    for (const Placed& p : placed) {
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      ys.insert(p.y);
      // Entry 2's params vary and are tallied for the drift check; all other entries carry param
      // 0, except entry 53, whose placements carry 0xFD00.
      if (r.script == 2) {
        ++coinParams[p.param];
      } else {
        EXPECT_EQ(p.param, r.script == 53 ? 0xFD00 : 0);
      }
      // The spare byte repeats the script number or is 0.
      if (p.spare == 0) {
        ++spareZero;
      } else {
        EXPECT_EQ(p.spare, r.script);
      }
    }
    EXPECT_EQ(xMin, r.xMin);
    EXPECT_EQ(xMax, r.xMax);
    EXPECT_EQ(ys, r.y);
  }
  // kRules covers every entry that has placements, so this counts the spare-zero records of the
  // whole list.
  EXPECT_EQ(spareZero, 37);
  // Coins drift by the param word's high byte: 16 fall straight, 8 each
  // drift by -2, -1, 1 and 2.
  const std::map<uint16_t, int> drifts = {
      {0x0000, 16}, {0xFE00, 8}, {0xFF00, 8}, {0x0100, 8}, {0x0200, 8}};
  // The tallies add up to 16 + 4 × 8 = 48, entry 2's placement count in its template.
  EXPECT_EQ(coinParams, drifts);
}

}  // namespace
}  // namespace content::test
