// The visible list: deferred removal, the drawing order and its ties.
#include <vector>

#include "engine/core/frame_timer.h"
#include "tests/actors/actor_fixture.h"

namespace actor_test {
namespace {

// Fixture that writes bare actors straight into ActorTable, so BuildVisibleList's deletion and
// ordering can be checked without spawn scripts or sprites.
class VisibleListTest : public ActorTest {
 protected:
  // A bare actor in view at world x `x` whose bottom key is `key`.
  Actor& Add(int16_t x, int16_t key, uint8_t drawState = kDrawHidden, uint8_t removeFlag = 0) {
    // Slots are counted from 1, as TableXs and ListXs read them, so the pre-increment both grows
    // ActorCount and picks the new slot.
    Actor& a = ActorTable[++ActorCount];
    a = Actor{};
    a.x = x;
    a.width = 10;
    a.height = 10;
    // The key is the bottom edge on screen: screenY + height. Key 100 gives screenY 90 and y 57,
    // so screenY lies 33 rows below y and y + 33 + 10 gives back 100.
    a.y = static_cast<int16_t>(key - 10 - 33);
    a.screenY = static_cast<int16_t>(key - 10);
    a.drawState = drawState;
    a.removeFlag = removeFlag;
    return a;
  }
  // Actors in table order, which shows where deletions moved records.
  std::vector<int16_t> TableXs() {
    std::vector<int16_t> xs;
    for (int16_t i = 1; i <= ActorCount; ++i) xs.push_back(ActorTable[i].x);
    return xs;
  }
  // Actors in drawing order: VisibleList holds table indices from position 1 to VisibleCount.
  std::vector<int16_t> ListXs() {
    std::vector<int16_t> xs;
    for (int16_t i = 1; i <= VisibleCount; ++i) xs.push_back(ActorTable[VisibleList[i]].x);
    return xs;
  }
};

TEST_F(VisibleListTest, DeletingMovesTheLastRecordIntoTheHole) {
  struct Case {
    const char* name;
    std::vector<uint8_t> removed;  // per actor at x 10, 20, 30, 40
    std::vector<int16_t> after;
  };
  // In the third case the first actor is removed and x 40 fills its slot, but x 40 is removed too,
  // so it is examined again and x 30 fills the slot: {30, 20}.
  const Case cases[] = {
      {"the first", {1, 0, 0, 0}, {40, 20, 30}},
      {"the last", {0, 0, 0, 1}, {10, 20, 30}},
      {"the first and the last: the moved one is examined again", {1, 0, 0, 1}, {30, 20}},
      {"all", {1, 1, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    for (int i = 0; i < 4; ++i)
      Add(static_cast<int16_t>(10 * (i + 1)), 100, kDrawHidden, c.removed[i]);
    BuildVisibleList();
    EXPECT_EQ(TableXs(), c.after);
    // After the build the frame count equals the table's count, so deleted slots are not counted.
    EXPECT_EQ(FrameActorCount, ActorCount);
  }
}

TEST_F(VisibleListTest, ARemovedShownActorIsErasedThenDeleted) {
  Add(100, 100, kDrawShown, 1);
  Add(120, 100, kDrawShown, 0);
  FrameFlag = 1;  // no beam to wait for
  BuildVisibleList();
  // A removed actor that is still shown keeps its slot for one more frame so it can be erased.
  EXPECT_EQ(ActorCount, 2) << "listed once more";
  EXPECT_EQ(VisibleCount, 2);
  EXPECT_EQ(ActorTable[1].drawState, kDrawErasing);
  // Drawing an actor in the erasing state wipes it and leaves it hidden, which allows the next
  // build to delete it.
  for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
  EXPECT_EQ(ActorTable[1].drawState, kDrawHidden);
  BuildVisibleList();
  // The hidden removed actor is deleted now, and x 120 moves from slot 2 into slot 1.
  EXPECT_EQ(ActorCount, 1) << "deleted the frame after";
  EXPECT_EQ(ActorTable[1].x, 120);
  EXPECT_EQ(VisibleCount, 1);
}

TEST_F(VisibleListTest, OutOfViewActorsAreErasedAndKeptOrRemoved) {
  struct Case {
    const char* name;
    uint8_t autoRemove;
    int16_t countAfter;
  };
  const Case cases[] = {{"kept", 0, 1}, {"removed", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    // With width 10, x -100 puts the actor wholly left of the view.
    Add(-100, 100, kDrawShown).autoRemove = c.autoRemove;  // left of the view
    BuildVisibleList();
    EXPECT_EQ(VisibleCount, 1);
    EXPECT_EQ(ActorTable[1].drawState, kDrawErasing);
    // Stands in for the draw that would finish the erase, so the second build sees a hidden actor.
    ActorTable[1].drawState = kDrawHidden;
    BuildVisibleList();
    EXPECT_EQ(ActorCount, c.countAfter);
    EXPECT_EQ(VisibleCount, 0);
  }
}

TEST_F(VisibleListTest, DrawingOrder) {
  struct Case {
    const char* name;
    std::vector<int16_t> keys;  // actors at x 10, 20, ...
    std::vector<int16_t> order;
  };
  // Ascending case: keys 150, 60, 90 at x 10, 20, 30 give 60 (x 20), then 90 (x 30), then 150 (x
  // 10). Tie case traced: the first 30 is x 20, and x 50 fills its gap; among 10, 50, 30, 40 the
  // first 30 is now x 50, and x 40 fills its gap; then x 30, x 10, x 40.
  const Case cases[] = {
      {"ascending bottom edge", {150, 60, 90}, {20, 30, 10}},
      // The last candidate fills the gap of each pick, so equal keys come in
      // that shuffled order, not in table order.
      {"ties in candidate order", {50, 30, 30, 70, 30}, {20, 50, 30, 10, 40}},
      {"keys at and above 32000 are listed", {32000, 32500, 100}, {30, 10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    for (size_t i = 0; i < c.keys.size(); ++i) Add(static_cast<int16_t>(10 * (i + 1)), c.keys[i]);
    BuildVisibleList();
    EXPECT_EQ(ListXs(), c.order);
  }
}

}  // namespace
}  // namespace actor_test
