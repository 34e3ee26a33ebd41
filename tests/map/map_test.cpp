// The picture reader, the level file loader and the ring scroll, on an
// in-process machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/main/level_main.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "engine/map/ring_scroll.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/pc.h"
#include "tests/support/scratch_directory.h"

namespace {

// A machine with a fresh state, run in a directory of its own.
class MapTest : public ::testing::Test {
 protected:
  MapTest() {
    InitLevelMapUnit();
    MainState.BackPaletteBase = 96;
    MainState.PanelPaletteBase = 64;
    MainState.SpritePaletteBase = 0;
  }
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  uint8_t Plane(int plane, uint16_t offset) {
    return machine.state().shared().planes[plane][offset];
  }
  uint8_t Pixel(int x, int y) { return Plane(x & 3, static_cast<uint16_t>(y * 162 + x / 4)); }
  std::array<uint8_t, 3> Dac(int entry) {
    const auto& d = machine.state().shared().vga.dac[entry];
    return {d[0], d[1], d[2]};
  }

  qbt::test::ScratchDirectory dir_;
  pc::Machine machine{pc::MachineOptions{}};
};

std::string Le16(int v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// An IFF picture as the reader sees it: some header bytes, a colour map and
// a body of ready-coded rows.
std::string Iff(const std::vector<std::array<uint8_t, 3>>& cmap, const std::string& body) {
  std::string s =
      "FORM" + std::string(4, '\0') + "PBM BMHD" + std::string(4, '\0') + std::string(20, '\1');
  if (!cmap.empty()) {
    s += "CMAP" + std::string(4, '\0');
    for (const auto& c : cmap)
      s += std::string{static_cast<char>(c[0]), static_cast<char>(c[1]), static_cast<char>(c[2])};
  }
  return s + "BODY" + std::string(4, '\0') + body;
}

TEST_F(MapTest, PictureReaderDecodesRowsAndColourMaps) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file at all
    int width, height, offset;
    std::vector<int> row0, row1;  // expected first pixels of rows 0 and 1; -1: left as it was
  };
  const std::vector<std::array<uint8_t, 3>> cmap = {{252, 128, 3}, {4, 8, 12}};
  const Case cases[] = {
      {"literal and repeat",
       Iff(cmap, "\x02\x01\x02\x03\xFE\x07"),
       6,
       1,
       0,
       {1, 2, 3, 7, 7, 7},
       {}},
      {"-128 is no operation", Iff(cmap, "\x80\x01\x05\x06"), 2, 1, 0, {5, 6}, {}},
      {"a run crossing the row end is cut",
       Iff(cmap, "\xFC\x09\x02\x04\x05\x06"),
       3,
       2,
       0,
       {9, 9, 9},
       {4, 5, 6}},
      {"value + offset above 255 draws the offset",
       Iff(cmap, std::string("\x01\xA0\x9F", 3)),
       2,
       1,
       96,
       {96, 255},
       {}},
      {"truncated body stops drawing", Iff(cmap, "\x01\x01\x02\x05"), 2, 2, 0, {1, 2}, {-1, -1}},
      {"missing colour map draws all the same", Iff({}, "\x01\x03\x04"), 2, 1, 0, {3, 4}, {}},
      {"missing file draws nothing", "", 2, 1, 0, {-1, -1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Paint a marker where the picture goes, so "left as it was" shows.
    for (int x = 0; x < 8; ++x) {
      PutPixel(static_cast<int16_t>(x), 0, 200);
      PutPixel(static_cast<int16_t>(x), 1, 200);
    }
    std::filesystem::remove("pic.lbm");
    if (!c.file.empty()) Write("pic.lbm", c.file);
    LoadPictureFile("pic.lbm");
    DrawPictureBody(8, static_cast<int16_t>(c.width), static_cast<int16_t>(c.height),
                    static_cast<int16_t>(c.offset));
    for (size_t x = 0; x < c.row0.size(); ++x)
      EXPECT_EQ(Pixel(static_cast<int>(x), 0), c.row0[x] < 0 ? 200 : c.row0[x]) << x;
    for (size_t x = 0; x < c.row1.size(); ++x)
      EXPECT_EQ(Pixel(static_cast<int>(x), 1), c.row1[x] < 0 ? 200 : c.row1[x]) << x;
  }
}

TEST_F(MapTest, ColourMapValuesAreShiftedIntoTheDac) {
  Write("pal.bbm", Iff({{252, 128, 3}, {4, 8, 255}}, ""));
  LoadPictureFile("pal.bbm");
  SetPictureCMap(10, 2);
  EXPECT_EQ(Dac(10), (std::array<uint8_t, 3>{63, 32, 0}));
  EXPECT_EQ(Dac(11), (std::array<uint8_t, 3>{1, 2, 63}));
  // A colour map cut short by the end of the file sets nothing.
  Write("short.bbm", "CMAP" + std::string(4, '\0') + "\x10\x20\x30\x40");
  const auto before = Dac(20);
  LoadPictureFile("short.bbm");
  SetPictureCMap(20, 3);
  EXPECT_EQ(Dac(20), before);
}

// `rows` rows of a back picture: one literal pixel (the sky colour y mod
// 100), then 320 more of colour 0 (one more than the row holds: it is
// dropped).
std::string BackRows(int rows) {
  std::string body;
  for (int y = 0; y < rows; ++y) {
    body += std::string{'\x00', static_cast<char>(y % 100)};
    for (int k = 0; k < 2; ++k) body += std::string{'\x81', '\x00'};  // 2 x 128
    body += std::string{'\xC1', '\x00'};                              // 63
  }
  return body;
}

const std::vector<std::array<uint8_t, 3>> kBackColours(100, {10, 20, 30});

TEST_F(MapTest, BackPictureGivesTheSkyAndAMissingOneGivesColourZero) {
  Write("back.lbm", Iff(kBackColours, BackRows(200)));
  LoadBackPicture("back.lbm");
  EXPECT_EQ(SkyColours[0], 96);
  EXPECT_EQ(SkyColours[150], 96 + 50);
  EXPECT_EQ(SkyColours[205], SkyColours[199]);
  LoadBackPicture("missing.lbm");
  for (int r = 0; r < 209; ++r) ASSERT_EQ(SkyColours[r], 0) << r;
}

TEST_F(MapTest, DamagedPicturesSayOnceWhatTheyLackAndAreDrawnAsFarAsTheyGo) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file at all
    const char* says;  // the one line on stderr; empty: none
    int rowsDrawn;
  };
  // 40 bytes of header, the colour map from byte 48 to 348, the rows of 8
  // bytes each from byte 356.
  const std::string whole = Iff(kBackColours, BackRows(200));
  const Case cases[] = {
      {"a whole picture", whole, "", 200},
      {"cut inside a row", whole.substr(0, 356 + 191 * 8 + 3),
       "back.lbm: the picture ends early: 191 of 200 rows drawn\n", 191},
      {"no BODY chunk", whole.substr(0, 348), "back.lbm: the picture has no BODY chunk\n", 0},
      {"colour map cut short", whole.substr(0, 248),
       "back.lbm: the picture's colour map ends early\n", 0},
      {"no CMAP chunk", Iff({}, BackRows(200)), "back.lbm: the picture has no CMAP chunk\n", 0},
      {"missing", "", "back.lbm: cannot open the picture\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("back.lbm");
    if (!c.file.empty()) Write("back.lbm", c.file);
    ::testing::internal::CaptureStderr();
    LoadBackPicture("back.lbm");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.says);
    if (c.rowsDrawn > 0) {
      EXPECT_EQ(SkyColours[c.rowsDrawn - 1], 96 + (c.rowsDrawn - 1) % 100);
    }
    if (c.rowsDrawn < 200) {
      EXPECT_EQ(SkyColours[c.rowsDrawn], 0);
    }
  }
}

TEST_F(MapTest, PanelImagesKeepTheirUndrawnPartsInColour64) {
  std::string row(2, '\0');
  row[0] = static_cast<char>(0xAD);  // 84 pixels of colour 5 (wider than the 82 drawn)
  row[1] = 5;
  std::string body;
  for (int y = 0; y < 11; ++y) body += row;
  for (const char* name : {"p1.bbm", "p2.bbm", "p3.bbm", "p4.bbm"}) Write(name, Iff({}, body));
  LoadPanelImages();
  EXPECT_EQ(PanelImageBuffer[0], 64 + 5);
  EXPECT_EQ(PanelImageBuffer[81 * 11], 64 + 5);         // p1 column 81
  EXPECT_EQ(PanelImageBuffer[82 * 11], 64);             // p1 column 82 is not drawn
  EXPECT_EQ(PanelImageBuffer[1848 + 83 * 11], 64 + 5);  // p2 column 83
  EXPECT_EQ(PanelImageBuffer[1848 + 10], 64);           // p2 row 10 is not drawn
}

// A level file: `groups` groups of four pixels, masks, a tile table, the map.
struct LevelSource {
  std::vector<std::array<uint8_t, 4>> groups;
  std::vector<uint8_t> masks;  // bit p: pixel p transparent
  std::vector<uint16_t> table = std::vector<uint16_t>(16385, 0);
  int screens = 2;
  std::vector<uint8_t> map;  // 240 x screens cells
  int map_bytes = -1;        // the size to declare; -1: map.size()
  int group_count = -1;      // the count to declare; -1: groups.size()
  std::vector<uint8_t> attributes = std::vector<uint8_t>(256, 0);

  std::string Bytes() const {
    std::string s = Le16(group_count < 0 ? static_cast<int>(groups.size()) : group_count);
    for (const auto& g : groups) s += std::string(g.begin(), g.end());
    s += std::string(masks.begin(), masks.end());
    for (uint16_t t : table) s += Le16(t);
    s += Le16(map_bytes < 0 ? static_cast<int>(map.size()) : map_bytes) + Le16(screens);
    s += std::string(map.begin(), map.end());
    s += Le16(static_cast<int>(attributes.size())) +
         std::string(attributes.begin(), attributes.end());
    return s;
  }
};

TEST_F(MapTest, LevelFileFillsTheTablesAndVideoMemory) {
  LevelSource level;
  level.groups = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  level.masks = {15, 0};
  level.table[229] = 1;    // tile 3, column 2, row 5
  level.table[230] = 999;  // beyond the groups: group 0
  level.map.assign(480, 0);
  level.map[240 * 0 + 7] = 3;
  level.attributes = std::vector<uint8_t>(300, 1);  // more than 256: the excess is dropped
  Write("level.dat", level.Bytes());
  EXPECT_EQ(LoadLevel("level.dat"), 2);
  EXPECT_EQ(GroupMaskTable[0], 0);   // all transparent: no plane written
  EXPECT_EQ(GroupMaskTable[1], 15);  // opaque
  EXPECT_EQ(TileTable[229], TileGroupBase + 1);
  EXPECT_EQ(TileTable[230], TileGroupBase + 0);
  EXPECT_EQ(LevelScreens, 2);
  EXPECT_EQ(MapCell(0, 7), 3);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Plane(p, TileGroupBase + 1), 5 + p);
  // Outside the map everything reads as tile 0.
  level.map[0] = 9;
  EXPECT_EQ(MapCell(12, 0), 0);
  EXPECT_EQ(MapCell(-1, 0), 0);
  EXPECT_EQ(MapCell(0, 40), 0);
  EXPECT_EQ(MapCell(0, -1), 0);
}

TEST_F(MapTest, LevelFileLimitsEndTheProgramBeforeAnythingIsDrawn) {
  struct Case {
    const char* name;
    int groups;
    int map_bytes;
    int screens;
    bool loads;
  };
  const Case cases[] = {
      {"2905 groups load", 2905, 480, 2, true},
      {"2906 groups end the program", 2906, 480, 2, false},
      {"a map of 9120 bytes loads", 0, 9120, 38, true},
      {"a map of 9121 bytes ends the program", 0, 9121, 38, false},
      {"no screens end the program", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelSource level;
    level.groups.assign(static_cast<size_t>(std::min(c.groups, 2905)), {1, 1, 1, 1});
    level.masks.assign(level.groups.size(), 0);
    level.group_count = c.groups;
    level.map.assign(static_cast<size_t>(std::min(c.map_bytes, 9120)), 0);
    level.map_bytes = c.map_bytes;
    level.screens = c.screens;
    Write("level.dat", level.Bytes());
    pc::PokeB(0, 0, 0);
    machine.state().shared().planes[0][0xFFFF] = 0x5A;
    if (c.loads) {
      EXPECT_EQ(LoadLevel("level.dat"), c.groups);
    } else {
      try {
        LoadLevel("level.dat");
        ADD_FAILURE() << "the program went on";
      } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
      }
      EXPECT_EQ(machine.state().shared().planes[0][0xFFFF], 0x5A);  // nothing written over
    }
  }
  std::filesystem::remove("level.dat");
  EXPECT_THROW(LoadLevel("level.dat"), pc::ProgramExit);  // a missing file too
}

TEST_F(MapTest, LevelFileCutShortSaysWhereItEnds) {
  LevelSource level;
  level.groups = {{1, 2, 3, 4}};
  level.masks = {0};
  level.map.resize(480);
  for (size_t i = 0; i < level.map.size(); ++i) level.map[i] = static_cast<uint8_t>(1 + i % 7);
  level.attributes.assign(256, 1);
  const std::string whole = level.Bytes();
  // The group count, one group and its mask, the tile table, the map's size
  // and screens.
  const size_t mapStart = 2 + 4 + 1 + 32770 + 4;
  struct Case {
    const char* name;
    size_t bytes;      // of the file, from its start
    const char* says;  // the one line on stderr; empty: none
    bool loads;
    int mapRead, attributesRead;
  };
  const Case cases[] = {
      {"a whole file", whole.size(), "", true, 480, 256},
      {"cut inside the tile attributes", mapStart + 480 + 2 + 10,
       "level.dat: the file ends inside the tile attributes (10 of 256)\n", true, 480, 10},
      {"cut before the tile attributes", mapStart + 480,
       "level.dat: the file ends after the map, without tile attributes\n", true, 480, 0},
      {"cut inside the map", mapStart + 100,
       "level.dat: the file ends inside the map (100 of 480 bytes), without tile attributes\n",
       true, 100, 0},
      {"cut in the tile table", 2 + 4 + 1 + 1000,
       "level.dat: the file ends in the tile table, before the map\n", false, 0, 0},
      {"empty", 0, "level.dat: the file ends in the group count, before the map\n", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("level.dat", whole.substr(0, c.bytes));
    std::fill(std::begin(TileAttributeTable), std::end(TileAttributeTable), 0x77);
    ::testing::internal::CaptureStderr();
    bool loaded = false;
    try {
      LoadLevel("level.dat");
      loaded = true;
    } catch (const pc::ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.says);
    ASSERT_EQ(loaded, c.loads);
    if (!c.loads) continue;
    // The map as far as the file has it, tile 0 after that; the attributes
    // it lacks stay as they were.
    auto cell = [](int i) {
      return MapCell(static_cast<int16_t>(i / 40), static_cast<int16_t>(i % 40));
    };
    EXPECT_EQ(cell(c.mapRead - 1), level.map[static_cast<size_t>(c.mapRead - 1)]);
    if (c.mapRead < 480) {
      EXPECT_EQ(cell(c.mapRead), 0);
    }
    if (c.attributesRead > 0) {
      EXPECT_EQ(TileAttributeTable[c.attributesRead - 1], 1);
    }
    if (c.attributesRead < 256) {
      EXPECT_EQ(TileAttributeTable[c.attributesRead], 0x77);
    }
  }
}

// A small level for the scroll tests: four tiles of distinct colours (tile
// 2 with holes that show the sky, tile 0 all sky), a map of `screens`
// screens filled from a fixed sequence.
class ScrollTest : public MapTest {
 protected:
  void Build(int screens) {
    LevelSource level;
    level.screens = screens;
    level.groups.push_back({0, 0, 0, 0});
    level.masks.push_back(15);
    for (int tile = 1; tile <= 4; ++tile) {
      for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 16; ++r) {
          std::array<uint8_t, 4> g{};
          for (int p = 0; p < 4; ++p)
            g[p] = static_cast<uint8_t>(100 + (tile * 23 + (c * 4 + p) * 5 + r * 3) % 90);
          level.table[tile * 64 + c * 16 + r] = static_cast<uint16_t>(level.groups.size());
          level.groups.push_back(g);
          level.masks.push_back(tile == 2 ? static_cast<uint8_t>((r + c) % 2 ? 0x5 : 0xA) : 0);
        }
      }
    }
    level.map.resize(static_cast<size_t>(240 * screens));
    uint32_t seed = 12345;
    for (auto& cell : level.map) {
      seed = seed * 1103515245u + 12345u;
      cell = static_cast<uint8_t>((seed >> 16) % 5);
    }
    groups_ = level.groups;
    masks_ = level.masks;
    table_ = level.table;
    map_ = level.map;
    screens_ = screens;
    Write("level.dat", level.Bytes());
    SetWriteMode0();  // as at the level program's start: the groups go up in write mode 0
    LoadLevel("level.dat");
    for (int r = 0; r < 209; ++r) SkyColours[r] = static_cast<uint8_t>(96 + r % 40);
    ViewRightX = 319;
    RingOffset = PrevRingOffset = 0;
    ScrollSpeed = 0;
    PlayerViewOffset = -168;
    ScrollDirection = Facing = 0;
    AllocateColumnTable();
    DrawInitialScreen();
  }

  // The clean background at world x `wx`, playfield row `r`.
  uint8_t Reference(int wx, int r) const {
    if (r < 17 || wx < 0) return SkyColours[r];
    const int tr = (r - 17) / 16, i = (r - 17) % 16;
    const uint8_t tile = map_[static_cast<size_t>(tr * 20 * screens_ + wx / 16)];
    const uint16_t g = table_[tile * 64 + ((wx % 16) / 4) * 16 + i];
    const int p = wx % 4;
    return (masks_[g] >> p) & 1 ? SkyColours[r] : groups_[g][p];
  }

  // The window shows the map at ViewRightX, and every cache column in view
  // holds its column's clean background. Returns the first mismatch.
  std::string Check() {
    const int left = ViewRightX - 319;
    for (int r = 0; r < 209; ++r) {
      for (int x = 0; x < 320; ++x) {
        const uint8_t shown = Pixel(RingOffset + x, 33 + r);
        if (shown != Reference(left + x, r)) {
          return "screen x " + std::to_string(x) + " row " + std::to_string(r);
        }
      }
    }
    for (int c = left / 4; c <= ViewRightX / 4; ++c) {
      const int k = c % 81;
      for (int r = 0; r < 209; ++r) {
        for (int p = 0; p < 4; ++p) {
          if (Plane(p, static_cast<uint16_t>(ColumnCacheBase + 209 * k + r)) !=
              Reference(4 * c + p, r)) {
            return "cache column " + std::to_string(k) + " row " + std::to_string(r);
          }
        }
      }
    }
    return "";
  }

  std::vector<std::array<uint8_t, 4>> groups_;
  std::vector<uint8_t> masks_;
  std::vector<uint16_t> table_;
  std::vector<uint8_t> map_;
  int screens_ = 0;
};

TEST_F(ScrollTest, PlayfieldFollowsTheViewThroughEveryMove) {
  struct Move {
    int speed;
    int passes;
  };
  struct Case {
    const char* name;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {"right", {{2, 200}, {0, 3}}},
      {"right, then left past the left end", {{2, 100}, {-2, 190}, {0, 2}}},
      {"to the right end and back", {{2, 260}, {0, 2}, {-2, 400}}},
      {"stop and go", {{2, 3}, {0, 2}, {2, 1}, {-2, 2}, {0, 1}, {2, 5}, {-2, 7}, {2, 9}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(3);
    int pass = 0;
    for (const Move& m : c.moves) {
      for (int i = 0; i < m.passes; ++i, ++pass) {
        ScrollColumns();
        const std::string wrong = Check();
        ASSERT_EQ(wrong, "") << "pass " << pass << " ViewRightX " << ViewRightX;
        ScrollSpeed = static_cast<int16_t>(m.speed);
        UpdateScroll();
      }
    }
  }
}

TEST_F(ScrollTest, ViewStopsAtBothEndsAndTheHeroWalksOn) {
  Build(30);
  // 70 passes walk the hero from -168 to -308; the next one stops him.
  ScrollSpeed = -2;
  for (int i = 0; i < 70; ++i) UpdateScroll();
  EXPECT_EQ(PlayerViewOffset, -308);
  EXPECT_EQ(ScrollSpeed, -2);
  UpdateScroll();
  EXPECT_EQ(PlayerViewOffset, -308);
  EXPECT_EQ(ScrollSpeed, 0);
  EXPECT_EQ(ViewRightX, 319);
  PlayerViewOffset = -168;
  for (int i = 0; i < 6000 && PlayerViewOffset != -38; ++i) {
    ScrollSpeed = 2;
    UpdateScroll();
  }
  EXPECT_EQ(ViewRightX, 9277);
  EXPECT_EQ(PlayerViewOffset, -38);
}

TEST_F(ScrollTest, RingOffsetWrapsInOneStep) {
  Build(3);
  struct Case {
    int16_t from, speed, to;
  };
  const Case cases[] = {{322, 2, 0}, {0, -2, 322}};
  for (const Case& c : cases) {
    RingOffset = c.from;
    ViewRightX = 401;
    PlayerViewOffset = -168;
    ScrollSpeed = c.speed;
    UpdateScroll();
    EXPECT_EQ(RingOffset, c.to);
  }
}

TEST_F(ScrollTest, FacingFollowsOnePassLate) {
  Build(3);
  ViewRightX = 501;
  const int speeds[] = {2, 2, -2, -2, 0, 0};
  const int facing[] = {0, 1, 1, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    ScrollSpeed = static_cast<int16_t>(speeds[i]);
    UpdateScroll();
    EXPECT_EQ(Facing, facing[i]) << i;
  }
}

TEST_F(ScrollTest, ColumnTableCoversSpritesStraddlingTheRowEnds) {
  Build(3);
  for (int j = -16; j <= 177; ++j) {
    const int ring = ((j % 81) + 81) % 81;
    ASSERT_EQ(ColumnTable[j], ring * 209 + ColumnCacheBase - 33) << j;
  }
}

}  // namespace
