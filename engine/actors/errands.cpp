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
  RecipientWord = 0,
  ScoreOnAcceptWord = 1,
  PayOnAcceptWord = 2,
  PayOnDeliveryWord = 3,
  ItemTypeWord = 4,
  OfferKindWord = 5,
  OfferTextWord = 6,
  ThanksTextWord = 7,
  FollowUpWord = 9,
};

// offerKind bits: which question the offer asks.
constexpr uint16_t AsksTakeOrLeave = 2;
constexpr uint16_t AsksAcceptBargainReject = 1;
constexpr int16_t Accepted = 1;
// An errand that asks nothing counts as not taken.
constexpr int16_t NoAnswer = 0;

uint16_t Field(const uint8_t* errand, ErrandWord w) {
  return pc::MakeWord(errand[2 * w], errand[2 * w + 1]);
}

// A text of the block in box 1; offset 0, or one outside the block, shows
// nothing.
void ShowText(uint16_t text) {
  if (const uint8_t* record = LevelDataAt(text, 1)) ShowTextBox(GameTitle, record, GameBox);
}

}  // namespace

const uint8_t* ErrandRecordAt(int16_t k) {
  if (k < 0 || k >= ErrandCount) return nullptr;
  return LevelDataAt(uint32_t{ErrandTable} + uint32_t(k) * ErrandRecordBytes, ErrandRecordBytes);
}

void OfferErrand(Actor& giver, const uint8_t* errand) {
  if (errand == nullptr || !HasFreeSlot()) return;
  giver.removeFlag = 1;
  if (ShowErrandOffer(errand) != Accepted) return;
  AddItem(static_cast<uint8_t>(Field(errand, ItemTypeWord)), errand);
  GameStateFields& g = GameState;
  g.Score = pc::Add32(g.Score, Field(errand, ScoreOnAcceptWord));
  g.Money = pc::Add32(g.Money, Field(errand, PayOnAcceptWord));
}

int16_t ShowErrandOffer(const uint8_t* errand) {
  if (errand == nullptr) return NoAnswer;
  ShowText(Field(errand, OfferTextWord));
  const uint16_t kind = Field(errand, OfferKindWord);
  if ((kind & AsksTakeOrLeave) != 0) return AskTakeOrLeave();
  if ((kind & AsksAcceptBargainReject) != 0) return AskAcceptBargainReject();
  return NoAnswer;
}

void DeliverErrand(Actor& recipient) {
  const int16_t slot = FindParcel(recipient.recipientId);
  if (slot == 0) return;
  InventorySlot& s = GameState.InventorySlots[slot - 1];
  const uint8_t* errand = s.errand;
  s.itemType = ItemEmpty;
  ShowText(Field(errand, ThanksTextWord));
  GameState.Money = pc::Add32(GameState.Money, Field(errand, PayOnDeliveryWord));
  if (Field(errand, FollowUpWord) == FollowUpOffer)
    OfferErrand(recipient, ErrandRecordAt(FollowUpErrand));
}
