// Errand offers and deliveries on LEVEL2's real errand records and texts,
// the dialogs answered by keys in virtual time.
#include "engine/actors/errands.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/actors/actor_table.h"
#include "engine/core/level_data.h"
#include "platform/int16.h"
#include "tests/actors/test_data_unit.h"
#include "tests/dialogue/dialogue_fixture.h"

namespace actor_test {
namespace {

using dialogue_test::SeedFor;

// What a slot holds: an item type and, for a parcel, its errand record's
// number (-1 for none).
struct Carried {
  uint8_t itemType;
  int16_t errand;
  bool operator==(const Carried&) const = default;
};
constexpr Carried kEmpty{kItemEmpty, -1};
constexpr Carried kHonk{kItemMegahonk, -1};

uint16_t Word(const uint8_t* p, int w) { return pc::MakeWord(p[2 * w], p[2 * w + 1]); }

// Errand k's parcel, under the item type its record names.
Carried Parcel(int16_t k) { return {uint8_t(Word(ErrandRecordAt(k), 4)), k}; }

// The size (width as drawn, height) of the box that shows the text at
// `offset`.
std::pair<int, int> TextBoxSize(uint16_t offset) {
  const uint8_t* record = LevelDataSegment + offset;
  return {Word(record, 1) / 8 * 8, Word(record, 2)};
}

// The box a token names: "menu", "offer k", "thanks k", "bargain ok",
// "extra money".
std::pair<int, int> BoxOf(const std::string& token) {
  int k = 0;
  if (token == "menu") return {128, 50};
  if (token == "bargain ok") return TextBoxSize(BargainOkText);
  if (token == "extra money") return TextBoxSize(ExtraMoneyText);
  if (std::sscanf(token.c_str(), "offer %d", &k) == 1)
    return TextBoxSize(Word(ErrandRecordAt(int16_t(k)), 6));
  if (std::sscanf(token.c_str(), "thanks %d", &k) == 1)
    return TextBoxSize(Word(ErrandRecordAt(int16_t(k)), 7));
  ADD_FAILURE() << "no box " << token;
  return {};
}

std::vector<Carried> SlotsNow() {
  std::vector<Carried> slots;
  for (const InventorySlot& s : GameState.InventorySlots) {
    int16_t k = -1;
    if (s.itemType != kItemEmpty && s.errand != nullptr)
      k = int16_t((s.errand - (LevelDataSegment + ErrandTable)) / kErrandRecordBytes);
    slots.push_back({s.itemType, k});
  }
  return slots;
}

using ErrandTest = dialogue_test::DialogueTest;

TEST_F(ErrandTest, OffersAndDeliveries) {
  // A giver is offered its errand; a recipient is touched once, or twice.
  enum Action { kOffer, kDeliver, kDeliverTwice };
  struct Touch {
    std::vector<Carried> carried;  // slots 1..4 before
    Action action;
    int16_t which;     // the errand offered, or the recipient's id
    const char* keys;  // a bargain, if any, succeeds
  };
  struct Outcome {
    std::vector<std::string> boxes;  // the box open when each key comes
    bool actorLeaves;
    int32_t score, money;
    std::vector<Carried> carried;  // slots 1..4 after
  };
  struct Case {
    const char* name;
    Touch touch;
    Outcome outcome;
  };
  const std::vector<Carried> none = {kEmpty, kEmpty, kEmpty, kEmpty};
  const Case cases[] = {
      {"all slots used: nothing happens and the giver stays",
       {{kHonk, kHonk, kHonk, kHonk}, kOffer, 1, ""},
       {{}, false, 0, 0, {kHonk, kHonk, kHonk, kHonk}}},
      {"take a found parcel",
       {none, kOffer, 0, "EE"},
       {{"offer 0", "menu"}, true, 2500, 0, {Parcel(0), kEmpty, kEmpty, kEmpty}}},
      {"leave it: the giver still goes, nothing is paid",
       {none, kOffer, 0, "EDE"},
       {{"offer 0", "menu", "menu"}, true, 0, 0, none}},
      {"accept pays score and advance; the parcel takes the lowest free slot",
       {{kHonk, kEmpty, kEmpty, kHonk}, kOffer, 1, "EE"},
       {{"offer 1", "menu"}, true, 2500, 30, {kHonk, Parcel(1), kEmpty, kHonk}}},
      {"reject: the giver still goes, nothing is paid",
       {none, kOffer, 1, "EDDE"},
       {{"offer 1", "menu", "menu", "menu"}, true, 0, 0, none}},
      {"a good bargain adds to the advance",
       {none, kOffer, 1, "EDEEEE"},
       {{"offer 1", "menu", "menu", "bargain ok", "extra money", "menu"},
        true,
        2500,
        34,
        {Parcel(1), kEmpty, kEmpty, kEmpty}}},
      {"no offer text: the question comes at once",
       {none, kOffer, 2, "E"},
       {{"menu"}, true, 2500, 0, {Parcel(2), kEmpty, kEmpty, kEmpty}}},
      {"delivery thanks and pays; the recipient stays",
       {{Parcel(0), kHonk, kEmpty, kEmpty}, kDeliver, 6, "E"},
       {{"thanks 0"}, false, 0, 50, {kEmpty, kHonk, kEmpty, kEmpty}}},
      {"no parcel for this recipient: nothing happens",
       {{Parcel(0), kEmpty, kEmpty, kEmpty}, kDeliver, 8, ""},
       {{}, false, 0, 0, {Parcel(0), kEmpty, kEmpty, kEmpty}}},
      {"two parcels for one recipient: the higher slot first, the other next time",
       {{Parcel(8), kHonk, Parcel(16), kEmpty}, kDeliverTwice, 8, "EE"},
       {{"thanks 16", "thanks 8"}, false, 0, 45, {kEmpty, kHonk, kEmpty, kEmpty}}},
      {"delivering errand 1 offers errand 2 at once",
       {{Parcel(1), kEmpty, kEmpty, kEmpty}, kDeliver, 8, "EE"},
       {{"thanks 1", "menu"}, true, 2500, 0, {Parcel(2), kEmpty, kEmpty, kEmpty}}},
      {"the follow-up rejected is lost",
       {{Parcel(1), kEmpty, kEmpty, kEmpty}, kDeliver, 8, "EDDE"},
       {{"thanks 1", "menu", "menu", "menu"}, true, 0, 0, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Touch& t = c.touch;
    const Outcome& o = c.outcome;
    Restart();
    for (size_t s = 0; s < t.carried.size(); ++s) {
      const Carried& item = t.carried[s];
      GameState.InventorySlots[s] = {item.itemType,
                                     item.errand < 0 ? nullptr : ErrandRecordAt(item.errand)};
    }
    GameState.Score = 1000;
    GameState.Money = 20;
    RandSeed = SeedFor({true});
    std::vector<std::pair<int, int>> boxes;
    PlayKeys(t.keys, [&](size_t) { boxes.emplace_back(BoxGeometry.Width, BoxGeometry.Height); });
    const dialogue_test::Planes before = Snapshot();

    Actor actor{};
    if (t.action == kOffer) {
      OfferErrand(actor, ErrandRecordAt(t.which));
    } else {
      actor.recipientId = uint8_t(t.which);
      DeliverErrand(actor);
      if (t.action == kDeliverTwice) DeliverErrand(actor);
    }

    std::vector<std::pair<int, int>> expected;
    for (const std::string& b : o.boxes) expected.push_back(BoxOf(b));
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(actor.removeFlag != 0, o.actorLeaves);
    EXPECT_EQ(GameState.Score, 1000 + o.score);
    EXPECT_EQ(GameState.Money, 20 + o.money);
    EXPECT_EQ(SlotsNow(), o.carried);
    EXPECT_EQ(Snapshot(), before);
  }
}

// Records the block does not hold, and a block not published, give no
// record, no offer and no answer.
TEST_F(ErrandTest, RecordsOutsideTheTableOfferNothing) {
  Actor giver{};
  for (int16_t k : {int16_t(-1), kErrandCount}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ErrandRecordAt(k), nullptr);
    OfferErrand(giver, ErrandRecordAt(k));
    EXPECT_EQ(giver.removeFlag, 0);
  }
  EXPECT_EQ(ShowErrandOffer(nullptr), 0);
  EXPECT_NE(ErrandRecordAt(kErrandCount - 1), nullptr);
  LevelDataSegment = nullptr;
  EXPECT_EQ(ErrandRecordAt(0), nullptr);
}

}  // namespace
}  // namespace actor_test

// The dialogue fixture publishes its texts through this; here they are
// LEVEL2's, with its real errand records.
void dialogue_test::UseDialogueTexts() { actor_test::ResetTestBlock(); }
