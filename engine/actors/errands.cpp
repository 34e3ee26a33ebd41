/*
 * Errand records are read word by word from the level data block. OfferErrand marks the giver for
 * removal, asks through ShowErrandOffer, and on acceptance hands the record pointer to AddItem
 * together with the item type, then pays score and money. DeliverErrand later finds the parcel's
 * slot by the recipient's id and reads the thanks and pay words back through that slot's errand
 * pointer. It may then make the recipient offer record 2.
 */
#include "engine/actors/errands.h"

#include "engine/actors/actor_table.h"
#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/dialogue/choice_dialog.h"
#include "engine/dialogue/inventory.h"
#include "engine/dialogue/text_box.h"
#include "platform/int16.h"

namespace {

// The words of an errand record.
enum ErrandWord {
  // Word w is bytes 2w and 2w+1 of the 20-byte record; word 8 is never read here.
  kRecipientWord = 0,
  kScoreOnAcceptWord = 1,
  kPayOnAcceptWord = 2,
  kPayOnDeliveryWord = 3,
  kItemTypeWord = 4,
  kOfferKindWord = 5,
  kOfferTextWord = 6,
  kThanksTextWord = 7,
  kFollowUpWord = 9,
};

// offerKind bits: which question the offer asks.
constexpr uint16_t kAsksTakeOrLeave = 2;
constexpr uint16_t kAsksAcceptBargainReject = 1;
constexpr int16_t kAccepted = 1;
// An errand that asks nothing counts as not taken.
constexpr int16_t kNoAnswer = 0;

uint16_t Field(const uint8_t* errand, ErrandWord w) {
  return pc::MakeWord(errand[2 * w], errand[2 * w + 1]);
}

// A text of the block in box 1; offset 0, or one outside the block, shows
// nothing.
void ShowText(uint16_t text) {
  if (const uint8_t* record = LevelDataAt(text, 1)) ShowTextBox(kGameTitle, record, kGameBox);
}

}  // namespace

const uint8_t* ErrandRecordAt(int16_t k) {
  if (k < 0 || k >= kErrandCount) return nullptr;
  return LevelDataAt(uint32_t{ErrandTable} + uint32_t(k) * kErrandRecordBytes, kErrandRecordBytes);
}

void OfferErrand(Actor& giver, const uint8_t* errand) {
  if (errand == nullptr || !HasFreeSlot()) return;
  giver.removeFlag = 1;
  if (ShowErrandOffer(errand) != kAccepted) return;
  AddItem(static_cast<uint8_t>(Field(errand, kItemTypeWord)), errand);
  GameStateFields& g = GameState;
  g.Score = pc::Add32(g.Score, Field(errand, kScoreOnAcceptWord));
  g.Money = pc::Add32(g.Money, Field(errand, kPayOnAcceptWord));
}

int16_t ShowErrandOffer(const uint8_t* errand) {
  if (errand == nullptr) return kNoAnswer;
  ShowText(Field(errand, kOfferTextWord));
  const uint16_t kind = Field(errand, kOfferKindWord);
  // Take-or-leave wins when both bits are set: a kind of 3 asks take-or-leave.
  if ((kind & kAsksTakeOrLeave) != 0) return AskTakeOrLeave();
  if ((kind & kAsksAcceptBargainReject) != 0) return AskAcceptBargainReject();
  return kNoAnswer;
}

void DeliverErrand(Actor& recipient) {
  const int16_t slot = FindParcel(recipient.recipientId);
  // FindParcel's slot is 1-based and 0 means none, hence the -1 below.
  if (slot == 0) return;
  InventorySlot& s = GameState.InventorySlots[slot - 1];
  const uint8_t* errand = s.errand;
  // The slot is emptied first, but errand still points into the level block, so its words stay
  // readable.
  s.itemType = kItemEmpty;
  ShowText(Field(errand, kThanksTextWord));
  GameState.Money = pc::Add32(GameState.Money, Field(errand, kPayOnDeliveryWord));
  // The recipient acts as giver here, so it is marked for removal whenever the follow-up is
  // offered.
  if (Field(errand, kFollowUpWord) == kFollowUpOffer)
    OfferErrand(recipient, ErrandRecordAt(kFollowUpErrand));
}
