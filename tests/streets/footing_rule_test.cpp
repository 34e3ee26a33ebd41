// The rule a thing set on a ledge is held to: its foot, read from its sprite
// sheet, on the carrying tops of the street, over its whole width.
#include "tests/streets/footing_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace street_test {
namespace {

// A ledge whose top edge is pixel row 100 from x 10 to 29, with a hole at
// x 20 (a post between two slabs); nothing else carries.
bool Ledge(int x, int row) { return row == 100 && x >= 10 && x <= 29 && x != 20; }

TEST(FootingRule, AFootRestsOnTheTopEdgeAcrossItsWidth) {
  // A bottle 7 columns wide whose foot is row 10 of its cell.
  Foot bottle;
  bottle.row = 10;
  bottle.columns = {0, 1, 2, 3, 4, 5, 6};
  struct Case {
    const char* name;
    int x, y;  // the cell
    bool rests;
  };
  const Case cases[] = {
      {"standing on the edge", 22, 89, true},
      {"drawn over the edge's lit line", 22, 90, true},
      {"a row into the face under it", 22, 91, true},
      {"two rows into the face: in front of it", 22, 92, false},
      {"two rows of air", 22, 87, true},
      {"three rows of air", 22, 86, false},
      {"overhanging the end by 2 columns", 8, 89, true},
      {"overhanging the end by 3 columns", 7, 89, false},
      {"astride a hole in the ledge", 17, 89, false},
      {"on the wall beside the ledge", 40, 89, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rests(bottle, c.x, c.y, 0, -1, Ledge), c.rests);
  }
}

TEST(FootingRule, ASignStandsOnItsPostAndAReachingFootOnItsCarrier) {
  // A board 32 columns wide over a post's cap 5 columns wide (x 21..25).
  Foot board;
  board.row = 13;
  for (int c = 0; c < 32; ++c) board.columns.push_back(c);
  auto cap = [](int x, int row) { return row == 100 && x >= 21 && x <= 25; };
  EXPECT_TRUE(Rests(board, 7, 86, 0, 16, cap));   // its middle on the cap
  EXPECT_FALSE(Rests(board, 9, 86, 0, 16, cap));  // its middle half off it
  EXPECT_FALSE(Rests(board, 7, 86, 0, -1, cap));  // as a shelf: 27 columns in the air
  // A plinth that reaches 4 rows down into what it stands on.
  Foot plinth;
  plinth.row = 5;
  plinth.columns = {0, 1, 2, 3};
  EXPECT_FALSE(Rests(plinth, 12, 99, 0, -1, Ledge));
  EXPECT_TRUE(Rests(plinth, 12, 99, 4, -1, Ledge));
}

TEST(FootingRule, TheFootIsTheLowestRowAnyFramePaintsDownToTheHotSpot) {
  // Two frames 4 wide: a bucket whose body ends in row 2, and the same with a
  // drip under it down to row 4; the hot spot's row is 2.
  tools::IndexedImage sheet;
  sheet.width = 8;
  sheet.height = 5;
  const std::string rows[] = {
      "####.##.",  // the bucket's rim
      "####.###",
      ".##..##.",  // its base, the hot spot's row
      "......#.",  // the drip
      "......#.",
  };
  for (const std::string& r : rows)
    for (char ch : r) sheet.pixels.push_back(ch == '#' ? 1 : 0);
  struct Case {
    const char* name;
    int hotY;
    int row;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {"the body, not the drip under it", 2, 2, {1, 2}},
      {"a hot spot under the cell", 9, 4, {2}},
      {"a hot spot over the body's end", 1, 1, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Foot foot = FootOf(sheet, 4, c.hotY);
    EXPECT_EQ(foot.row, c.row);
    EXPECT_EQ(foot.columns, c.columns);
  }
}

}  // namespace
}  // namespace street_test
