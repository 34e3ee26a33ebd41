// Errand offers and deliveries: a giver offers the hero a parcel to carry,
// and the recipient it is addressed to takes it, says thanks and pays. What
// an errand says and pays is a 20-byte record of the level data block's
// errand table; records are handed around as pointers into the block.
#pragma once

#include <cstdint>

struct Actor;

inline constexpr int16_t kErrandCount = 20;
inline constexpr uint16_t kErrandRecordBytes = 20;
// The record a delivery offers next when its followUp word holds
// kFollowUpOffer.
inline constexpr int16_t kFollowUpErrand = 2;
inline constexpr uint16_t kFollowUpOffer = 11;

// Errand record k (0..19) of the errand table; null when there is no such
// record in the published block.
const uint8_t* ErrandRecordAt(int16_t k);

// The giver offers `errand` when the hero has a free slot, and leaves the
// level whatever the answer; an accepted parcel goes into the inventory and
// pays its score and advance. With all slots used nothing happens and the
// giver stays for the next contact.
void OfferErrand(Actor& giver, const uint8_t* errand);
// Shows the offer text (when the errand has one) and asks the errand's
// question; 1 means accepted, 0 that nothing was asked.
int16_t ShowErrandOffer(const uint8_t* errand);
// The recipient takes the parcel addressed to it from the highest slot that
// holds one, thanks and pays; the one errand with a follow-up makes the
// recipient offer the next errand at once. Without a parcel for it, nothing
// happens.
void DeliverErrand(Actor& recipient);
