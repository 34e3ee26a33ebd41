// The placement of latch blocks: the sort's order among equal sizes, the
// best-fitting run, and the overflow area.
#include "engine/sprites/latch_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The start handed to every placement. A block that no run can take lands here, and the cursor
// then ends at this start plus the overflow bytes.
constexpr uint16_t kNext = 60000;

TEST(LatchPlacement, SortKeepsTheDoubleLoopOrder) {
  // Larger sizes come first, but equal sizes do not keep their index order. Among the size-2
  // requests a and e come before c, and among size 1 f comes before b.
  const uint16_t sizes[] = {2, 1, 2, 3, 2, 1, 3};  // a..g
  std::vector<LatchRequest> requests;
  for (uint16_t i = 0; i < 7; ++i) requests.push_back({sizes[i], i});
  SortLatchRequests(requests);
  std::string order;
  for (const LatchRequest& r : requests) order += static_cast<char>('a' + r.index);
  EXPECT_EQ(order, "dgaecfb");
}

TEST(LatchPlacement, Cases) {
  struct Case {
    const char* name;
    std::vector<uint16_t> sizes;
    std::vector<uint16_t> addresses;
    uint16_t cursor;
    uint32_t overflowBytes = 0;
  };
  // Each run starts at i * 162 + 80 and holds 82 bytes. Three blocks of 40 land at 80, then at
  // 120, leaving 2 bytes in that run, so the third opens the next run at 242. In the second case
  // the 82 fills run 0, and the empty block lands at that run's end, 162.
  const Case cases[] = {
      {"three blocks of 40: run 1 twice, then run 2", {40, 40, 40}, {80, 120, 242}, kNext},
      {"size 0 goes to the shortest run, which keeps its length", {0, 82}, {162, 80}, kNext},
      {"larger than every run goes to the cursor", {83, 10}, {kNext, 80}, kNext + 83, 83},
      {"runs full: overflow in sorted order", std::vector<uint16_t>(33, 82),
       [] {
         std::vector<uint16_t> a;
         for (int i = 0; i < 32; ++i) a.push_back(static_cast<uint16_t>(i * 162 + 80));
         a.push_back(kNext);
         return a;
       }(),
       kNext + 82, 82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LatchPlacement p = PlaceLatchRequests(c.sizes, kNext);
    EXPECT_EQ(p.address, c.addresses);
    EXPECT_EQ(p.start, kNext);
    EXPECT_EQ(p.cursor, c.cursor);
    EXPECT_EQ(p.overflowBytes, c.overflowBytes);
  }
}

TEST(LatchPlacement, NothingInOverflowEndsBeforeStart) {
  const LatchPlacement p = PlaceLatchRequests({40, 0, 20, 82}, kNext);
  EXPECT_EQ(p.cursor, kNext);
  EXPECT_EQ(static_cast<uint16_t>(p.cursor - 1), kNext - 1);  // the file's end word
}

TEST(LatchPlacement, BestRunIsShortestThatFits) {
  LatchRun runs[kLatchRuns];
  for (int i = 0; i < kLatchRuns; ++i) runs[i] = {static_cast<uint16_t>(i * 162 + 80), 82};
  runs[4].length = 10;
  runs[7].length = 10;
  // The expected results are the array index plus one. Size 10 fits runs[4] and runs[7] alike and
  // gives 5, size 11 skips both and gives 1, and nothing holds 83.
  EXPECT_EQ(FindBestLatchRun(runs, 10), 5);
  EXPECT_EQ(FindBestLatchRun(runs, 11), 1);
  EXPECT_EQ(FindBestLatchRun(runs, 83), -1);
  uint16_t cursor = kNext;
  EXPECT_EQ(PlaceLatchBlock(runs, 0, cursor), 80 + 4 * 162);  // size 0 fits the shortest
  EXPECT_EQ(runs[4].length, 10);
  EXPECT_EQ(cursor, kNext);
}

}  // namespace
