// LEVEL1 started for real on its data files, headless: what its module list,
// role lists and placements make of the start, and what the first screen
// shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

const std::string kGame = QBT_GAME_DIR;
const std::string kAssets = QBT_ASSETS_DIR;

// Every record of a dump table as its fields "a": n, "b": m, ...
std::vector<std::map<std::string, int64_t>> Records(const std::string& dump,
                                                    const std::string& table) {
  std::vector<std::map<std::string, int64_t>> out;
  const size_t start = dump.find("\"" + table + "\": [");
  if (start == std::string::npos) return out;
  const std::string body = dump.substr(start, dump.find(']', start) - start);
  static const std::regex record("\\{([^}]*)\\}"), field("\"(\\w+)\": (-?[0-9]+)");
  for (std::sregex_iterator r(body.begin(), body.end(), record), end; r != end; ++r) {
    const std::string fields = (*r)[1];
    std::map<std::string, int64_t> rec;
    for (std::sregex_iterator f(fields.begin(), fields.end(), field); f != end; ++f)
      rec[(*f)[1]] = std::stoll((*f)[2]);
    out.push_back(rec);
  }
  return out;
}

int64_t Value(const std::string& dump, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(dump, m, std::regex("\"" + name + "\"\\s*:\\s*(-?[0-9]+)"))) return -1;
  return std::stoll(m[1]);
}

// One start of the real level1, left by Esc once the first screen is faded
// in: its dump and its capture of that screen.
class Level1Start : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<ScratchDirectory>("Level1Start");
    const ScratchDirectory& dir = *dir_;
    for (const char* f : {"level1.dat", "sprite1.dat", "back1.lbm", "a.bbm", "panel.bbm", "p1.bbm",
                          "p2.bbm", "p3.bbm", "p4.bbm"}) {
      std::filesystem::create_symlink(kGame + "/" + f, dir / f);
    }
    WriteFile(dir / "script.txt", "120 capture start.png\n121 press Esc\n");
    run_ = RunGameProgram(kGame + "/level1", {}, dir.path(),
                          {{"QBT_STATE", dir / "machine.vpc"},
                           {"QBT_SCRIPT", dir / "script.txt"},
                           {"QBT_DUMP", dir / "dump.json"}});
    dump_ = ReadFile(dir / "dump.json");
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static std::unique_ptr<ScratchDirectory> dir_;
  static ProgramRun run_;
  static std::string dump_;
};

std::unique_ptr<ScratchDirectory> Level1Start::dir_;
ProgramRun Level1Start::run_;
std::string Level1Start::dump_;

TEST_F(Level1Start, ModuleListAndRoleListsGiveEverySetItsId) {
  ASSERT_EQ(run_.exit_code, 0) << run_.output;
  EXPECT_EQ(Value(dump_, "SpriteSetCount"), 52);
  // The level role list, the hero and the engine role list in set-id order:
  // 86h, 8Ah and 93h (sets LEVEL1 does not link) stay unfilled.
  const std::map<int64_t, int64_t> expected = {
      {1, 8},     {2, 13},    {4, 30},    {5, 17},    {6, 27},    {7, 14},    {8, 24},
      {9, 11},    {20, 23},   {22, 7},    {23, 28},   {24, 25},   {25, 21},   {26, 20},
      {27, 10},   {28, 29},   {29, 26},   {30, 18},   {31, 5},    {32, 4},    {33, 1},
      {34, 15},   {35, 31},   {38, 2},    {39, 22},   {40, 3},    {41, 6},    {43, 19},
      {44, 12},   {46, 16},   {47, 9},    {0x80, 32}, {0x9D, 33}, {0x9C, 34}, {0x99, 35},
      {0x8F, 36}, {0x90, 37}, {0x91, 38}, {0x92, 39}, {0x89, 40}, {0x87, 41}, {0x88, 42},
      {0x8B, 43}, {0x97, 44}, {0x98, 45}, {0x9B, 46}, {0x84, 47}, {0x85, 48}, {0x82, 49},
      {0x94, 50}, {0x9E, 51}, {0x9F, 52},
  };
  std::map<int64_t, int64_t> roles;
  for (const auto& r : Records(dump_, "Roles")) roles[r.at("code")] = r.at("set");
  EXPECT_EQ(roles, expected);
  for (int unfilled : {0x86, 0x8A, 0x93}) EXPECT_EQ(roles.count(unfilled), 0u) << unfilled;
}

TEST_F(Level1Start, PlacementsWithoutASetMakeNoActor) {
  ASSERT_EQ(run_.exit_code, 0) << run_.output;
  // 219 placements, four of them on roles without a set, and the hero.
  EXPECT_EQ(Value(dump_, "ActorCount"), 216);
  const auto actors = Records(dump_, "Actors");
  EXPECT_EQ(actors.size(), 216u);
  int heroes = 0;
  for (const auto& a : actors) {
    for (int missing : {21, 36, 45, 48}) EXPECT_NE(a.at("role"), missing);
    if (a.at("role") == 0x80) {
      ++heroes;
      EXPECT_EQ(a.at("set"), 32);
    }
  }
  EXPECT_EQ(heroes, 1);
}

// The colour that `map` (a text map in the tiles of `sheet`) over the sky of
// `back` gives playfield pixel (x, y) of the first screen.
class Street {
 public:
  Street(const std::string& map, const std::string& sheet, const std::string& back) {
    std::string error;
    EXPECT_TRUE(tools::ReadIndexedPng(kAssets + "/tiles/" + sheet, tiles_, error)) << error;
    EXPECT_TRUE(tools::ReadIndexedPng(kAssets + "/pictures/" + back, back_, error)) << error;
    const std::string text = ReadFile(kAssets + "/levels/" + map);
    std::regex legend("tile (\\S+) ([0-9]+)");
    for (std::sregex_iterator m(text.begin(), text.end(), legend), end; m != end; ++m)
      legend_[(*m)[1]] = std::stoi((*m)[2]);
    const size_t at = text.find("\nmap\n");
    EXPECT_NE(at, std::string::npos) << map;
    std::string rest = text.substr(at + 5);
    for (int r = 0; r < 12; ++r) {
      const size_t end = rest.find('\n');
      rows_.push_back(rest.substr(0, end));
      rest = rest.substr(end + 1);
    }
  }

  uint32_t At(int x, int y) const {
    int colour = 0;
    if (y >= 17) {
      const int tile = TileAt(x / 16, (y - 17) / 16);
      colour = tiles_.at((tile % 16) * 16 + x % 16, (tile / 16) * 16 + (y - 17) % 16);
    }
    if (colour == 0) colour = 96 + back_.at(0, y < 200 ? y : 199);
    const auto& rgb = back_.palette[static_cast<size_t>(colour - 96)];
    return static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
  }

 private:
  // The map characters are UTF-8: walk row `r` to its character number `c`.
  int TileAt(int c, int r) const {
    const std::string& row = rows_[static_cast<size_t>(r)];
    size_t at = 0;
    for (int k = 0; k < c; ++k) {
      ++at;
      while (at < row.size() && (static_cast<uint8_t>(row[at]) & 0xC0) == 0x80) ++at;
    }
    size_t end = at + 1;
    while (end < row.size() && (static_cast<uint8_t>(row[end]) & 0xC0) == 0x80) ++end;
    return legend_.at(row.substr(at, end - at));
  }

  tools::IndexedImage tiles_, back_;
  std::map<std::string, int> legend_;
  std::vector<std::string> rows_;
};

TEST_F(Level1Start, FirstScreenShowsTheHighStreetUnderTheEveningSky) {
  ASSERT_EQ(run_.exit_code, 0) << run_.output;
  int width = 0, height = 0;
  std::vector<uint32_t> screen;
  std::string error;
  ASSERT_TRUE(tools::ReadRgbPng(*dir_ / "start.png", width, height, screen, error)) << error;
  ASSERT_EQ(width, 320);
  // The playfield is the top 209 rows; sprites (the hero, the sign on the
  // shop's awning) cover a few of the pixels the street and sky would show.
  const Street level1("level1.txt", "highstreet.png", "back1.png"),
      level2("level2.txt", "town.png", "back6.png");
  int same1 = 0, same2 = 0, total = 0;
  for (int y = 0; y < 209; y += 3)
    for (int x = 0; x < 320; x += 5) {
      const uint32_t shown = screen[static_cast<size_t>(y) * width + x];
      ++total;
      same1 += shown == level1.At(x, y);
      same2 += shown == level2.At(x, y);
    }
  EXPECT_GT(same1, total * 95 / 100);
  EXPECT_LT(same2, total * 60 / 100) << "LEVEL2's street and sky";
}

}  // namespace
}  // namespace qbt::test
